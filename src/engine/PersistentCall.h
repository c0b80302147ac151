#pragma once
// PersistentCall: a handler bound in a layout template: the method `method` of
// the component of class `className` (or of a class derived from it) on the
// target object, called with a fixed argument. Main thread only.

#include <string>

#include "engine/MessageArgument.h"
#include "engine/ObjectRef.h"

namespace engine {

struct PersistentCall {
  ObjectRef target;
  std::string className;
  std::string method;
  MessageArgument argument;

  // Runs the handler. A missing target, class or method is a layout fault: it
  // is logged and nothing runs. Errors thrown by the handler are logged too.
  void Invoke() const;
};

}  // namespace engine
