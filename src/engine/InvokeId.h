#pragma once
// InvokeId: names one delayed call so that it can be cancelled on its own.

#include <cstdint>

namespace engine {

using InvokeId = uint64_t;

}  // namespace engine
