/*
 * Walks two value graphs in step, with a work stack in place of recursion, and reports the first
 * mismatch with its path from the root. FirstDifference hands both roots to a fresh
 * GraphComparison, whose Run pops a pair, lets Compare judge it, and gets the children back on the
 * stack through CompareObjects or CompareArrays. Pairings, steps and kept nodes belong to one
 * comparison, so nothing carries over between calls.
 */
#include "storage/NrbfEquivalence.h"

#include <cstring>
#include <set>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "storage/NrbfArray.h"
#include "storage/NrbfObject.h"

namespace storage {
namespace {

// Both pointers are borrowed: they point at the caller's roots or at values inside nodes that
// keep_ holds.
struct Pending {
  const NrbfValue* a;
  const NrbfValue* b;
  std::size_t step;  // where the pair sits, as an index into the comparison's steps
};

// One step of a path from the root: a member name or an element index. Paths are spelled out
// only for the difference that is reported.
struct Step {
  std::size_t parent = 0;
  // Null for an array element, where `index` counts instead. Borrowed from the left object's
  // class, which keep_ holds through its object.
  const std::string* member = nullptr;
  std::size_t index = 0;
};

bool SamePrimitive(const NrbfValue& a, const NrbfValue& b) {
  if (a.primitiveType() != b.primitiveType()) return false;
  return std::visit(
      [&b](const auto& left) {
        using T = std::decay_t<decltype(left)>;
        // Relies on equal primitive types storing the same alternative; std::get throws otherwise.
        const T& right = std::get<T>(b.data());
        if constexpr (std::is_floating_point_v<T>) {
          // With == a NaN would differ from itself and 0.0 would equal -0.0, so the bytes decide.
          return std::memcmp(&left, &right, sizeof(T)) == 0;
        } else if constexpr (std::is_same_v<T, std::monostate> ||
                             std::is_same_v<T, std::shared_ptr<const std::string>> ||
                             std::is_same_v<T, NrbfLink<NrbfObject>> ||
                             std::is_same_v<T, NrbfLink<NrbfArray>>) {
          return false;  // not primitives
        } else {
          return left == right;
        }
      },
      a.data());
}

std::string Quote(const std::string& text) {
  return "\"" + text + "\"";
}

std::string Show(const NrbfValue& value) {
  if (value.kind() == NrbfValueKind::String) return Quote(value.AsString());
  return value.Describe();
}

// Good for one Run: nothing clears the pairings or steps afterwards.
class GraphComparison {
 public:
  std::string Run(const NrbfValue& a, const NrbfValue& b) {
    // Step 0 stands for the root and must be there first, because Path stops climbing at index 0.
    steps_.push_back(Step{});
    work_.push_back(Pending{&a, &b, 0});
    while (!work_.empty()) {
      // Copied out before the pop, since Compare pushes onto work_ and may move its storage.
      Pending next = work_.back();
      work_.pop_back();
      std::string difference = Compare(*next.a, *next.b, next.step);
      if (!difference.empty()) return Path(next.step) + ": " + difference;
    }
    return {};
  }

 private:
  std::string Path(std::size_t step) const {
    // Collected from the leaf up, then printed backwards. A name that differs in element 1 has a
    // member step whose parent is the [1] step, whose parent is 0, which gives "root[1].name".
    std::vector<std::size_t> chain;
    for (; step != 0; step = steps_[step].parent)
      chain.push_back(step);
    std::string path = "root";
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      const Step& s = steps_[*it];
      path += s.member ? "." + *s.member : "[" + std::to_string(s.index) + "]";
    }
    return path;
  }

  void Push(const NrbfValue& a, const NrbfValue& b, std::size_t parent, const std::string* member,
            std::size_t index) {
    steps_.push_back(Step{parent, member, index});
    work_.push_back(Pending{&a, &b, steps_.size() - 1});
  }

  // Compares one pair and queues its children; returns the difference, if any.
  std::string Compare(const NrbfValue& a, const NrbfValue& b, std::size_t step) {
    if (a.kind() != b.kind()) return Show(a) + " != " + Show(b);
    switch (a.kind()) {
      case NrbfValueKind::Null:
        return {};
      case NrbfValueKind::Primitive:
        return SamePrimitive(a, b) ? std::string() : Show(a) + " != " + Show(b);
      case NrbfValueKind::String:
        if (a.AsString() != b.AsString()) return Show(a) + " != " + Show(b);
        // Equal text is not enough: the string objects must pair up too, or one string used twice
        // would match two separate ones.
        return Pair(a.Identity(), b.Identity());
      case NrbfValueKind::Object:
      case NrbfValueKind::Array:
        // Has to come before the dispatch, as both compare functions dereference the targets
        // unchecked.
        if (!a.Identity() || !b.Identity()) return "a weak link has expired";
        return a.kind() == NrbfValueKind::Object ? CompareObjects(a, b, step)
                                                 : CompareArrays(a, b, step);
    }
    return {};
  }

  // Records that node `a` stands for node `b`; a conflict with an earlier pairing is a
  // difference in sharing. Sets *seen when the pair was recorded before.
  std::string Pair(const void* a, const void* b, bool* seen = nullptr) {
    // try_emplace leaves an earlier partner in place. If x was paired with y1 and now meets y2,
    // the forward entry still says y1 and the pair is refused; the backward entry catches two left
    // nodes meeting one right node.
    auto [forward, newA] = aToB_.try_emplace(a, b);
    auto [backward, newB] = bToA_.try_emplace(b, a);
    if (forward->second != b || backward->second != a) {
      return "the graphs share objects differently here";
    }
    if (seen) *seen = !newA;
    return {};
  }

  std::string CompareObjects(const NrbfValue& a, const NrbfValue& b, std::size_t step) {
    std::shared_ptr<NrbfObject> left = a.ObjectOrNull();
    std::shared_ptr<NrbfObject> right = b.ObjectOrNull();
    // A value type on either side is enough to skip the identity maps, so a struct may match an
    // equal object.
    if (left->valueType() || right->valueType()) {
      // No identity: compare by content, once per pair (that also ends cycles).
      if (!contentPairs_.emplace(left.get(), right.get()).second) return {};
    } else {
      // A pair seen before is already expanded or queued, so stopping here ends cycles without
      // losing a difference.
      bool seen = false;
      std::string conflict = Pair(left.get(), right.get(), &seen);
      if (!conflict.empty() || seen) return conflict;
    }
    // Checked before the members are queued: equal classes let the left side's member count and
    // names serve for both.
    if (!(left->objectClass() == right->objectClass())) {
      return "class " + left->className() + " differs from class " + right->className() +
             " (name, library, member names or member types)";
    }
    keep_.push_back(left);
    keep_.push_back(right);
    // Queued last to first, so that the stack hands out member 0 first and the earliest difference
    // is the one reported.
    for (std::size_t i = left->memberCount(); i-- > 0;) {
      Push(left->value(i), right->value(i), step, &left->objectClass().memberName(i), 0);
    }
    return {};
  }

  std::string CompareArrays(const NrbfValue& a, const NrbfValue& b, std::size_t step) {
    std::shared_ptr<NrbfArray> left = a.ArrayOrNull();
    std::shared_ptr<NrbfArray> right = b.ArrayOrNull();
    bool seen = false;
    std::string conflict = Pair(left.get(), right.get(), &seen);
    if (!conflict.empty() || seen) return conflict;
    if (!(left->elementType() == right->elementType())) {
      return "element type " + left->elementType().Describe() +
             " != " + right->elementType().Describe();
    }
    // Equal sizes are also what keeps the right side's elements in range in the loop below.
    if (left->arrayType() != right->arrayType() || left->lengths() != right->lengths() ||
        left->lowerBounds() != right->lowerBounds() || left->size() != right->size()) {
      return "array shapes differ (" + std::to_string(left->size()) + " and " +
             std::to_string(right->size()) + " elements)";
    }
    keep_.push_back(left);
    keep_.push_back(right);
    for (std::size_t i = left->size(); i-- > 0;) {
      Push(left->elements()[i], right->elements()[i], step, nullptr, i);
    }
    return {};
  }

  std::vector<Pending> work_;
  std::vector<Step> steps_;
  std::unordered_map<const void*, const void*> aToB_;
  std::unordered_map<const void*, const void*> bToA_;
  // Pairs with a value type on at least one side whose contents were already taken up.
  std::set<std::pair<const void*, const void*>> contentPairs_;
  // Nodes reached through weak links stay alive while their values wait in work_.
  std::vector<std::shared_ptr<const void>> keep_;
};

}  // namespace

bool NrbfEquivalence::Equivalent(const NrbfValue& a, const NrbfValue& b) {
  // Run starts each message with the path, so a difference never yields an empty text.
  return FirstDifference(a, b).empty();
}

std::string NrbfEquivalence::FirstDifference(const NrbfValue& a, const NrbfValue& b) {
  return GraphComparison().Run(a, b);
}

}  // namespace storage
