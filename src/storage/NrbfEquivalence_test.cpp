/*
 * Runs the comparison over a table of graph pairs, each with a fragment of the expected message or
 * an empty one where the graphs should match. Small builders make nodes, object arrays and rings,
 * and Cases puts the pairs together from them. The test calls FirstDifference on a pair as listed
 * and Equivalent with the sides swapped, so the verdict is checked in both directions.
 */
#include "storage/NrbfEquivalence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "storage/NrbfArray.h"
#include "storage/NrbfObject.h"

namespace storage {
namespace {

using MT = NrbfMemberType;

// Each call makes a new class object, so nodes match by what the class holds and not by its
// address. `library` changes only the class's own library; the type of "next" stays in "Lib".
std::shared_ptr<const NrbfClass> NodeClass(const std::string& library = "Lib") {
  auto node = std::make_shared<NrbfClass>("Node", library);
  node->Add("name", MT::String()).Add("next", MT::Class("Node", "Lib"));
  return node;
}

std::shared_ptr<NrbfObject> Node(const char* name, bool valueType = false,
                                 const std::string& library = "Lib") {
  auto node = NrbfObject::Make(NodeClass(library));
  // Each call also makes its own name string, so nodes built separately do not share text.
  node->Set("name", NrbfValue::String(name));
  node->setValueType(valueType);
  return node;
}

NrbfValue Objects(std::vector<std::shared_ptr<NrbfObject>> objects) {
  std::vector<NrbfValue> values;
  for (auto& object : objects)
    values.push_back(NrbfValue::Object(object));
  return NrbfValue::Array(NrbfArray::Make(MT::Object(), std::move(values)));
}

// A ring of `length` nodes all named "a"; the link back to the first is weak.
NrbfValue Ring(int length) {
  std::vector<std::shared_ptr<NrbfObject>> nodes;
  for (int i = 0; i < length; ++i)
    nodes.push_back(Node("a"));
  for (int i = 0; i < length; ++i) {
    // For length 3 the links run 0 to 1, 1 to 2 and 2 to 0; for length 1 the node links to itself.
    nodes[i]->Set("next", NrbfValue::Object(nodes[(i + 1) % length]));
  }
  // Only the closing link may be weak: the returned value owns the first node, and the strong
  // links from there keep the rest alive once `nodes` is gone.
  nodes.back()->Find("next")->MakeWeak();
  return NrbfValue::Object(nodes.front());
}

struct Case {
  const char* name;
  NrbfValue a;
  NrbfValue b;
  const char* difference;  // empty: equivalent
};

std::vector<Case> Cases() {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  auto shared = Node("x");
  auto sharedStruct = Node("v", true);
  auto copy = Node("v", true);
  auto copy2 = Node("v", true);
  // Both copies must refer to one string, as sharedStruct does when it is listed twice; two
  // separate strings would count as different sharing.
  copy2->Set("name", copy->Get("name"));
  NrbfValue text = NrbfValue::String("s");
  auto strong = Node("n");
  auto next = Node("m");
  strong->Set("next", NrbfValue::Object(next));
  auto weak = Node("n");
  auto target = Node("m");
  weak->Set("next", NrbfValue::Object(target));
  // From here the link no longer keeps `target` alive; the array in the case below does, by
  // listing it as its second element.
  weak->Find("next")->MakeWeak();
  auto offset = NrbfArray::Make(MT::Object());
  // The array has no elements, so the difference has to come from its shape.
  offset->SetShape(NrbfArrayType::SingleOffset, {}, {1});
  auto noMembers = NrbfObject::Make(std::make_shared<NrbfClass>("Node", "Lib"));
  auto otherType = std::make_shared<NrbfClass>("Node", "Lib");
  // Name, library and member names match NodeClass, which leaves the type of "name" as the only
  // difference.
  otherType->Add("name", MT::Object()).Add("next", MT::Class("Node", "Lib"));

  // In the last case the one left node pairs with the first right node, then its own link asks it
  // to pair with the second, which is refused.
  return {
      {"equal primitives", NrbfValue::Int32(7), NrbfValue::Int32(7), ""},
      {"same number, other type", NrbfValue::Int32(1), NrbfValue::Int64(1), "Int32 != Int64"},
      {"zero and negative zero", NrbfValue::Double(0.0), NrbfValue::Double(-0.0), "Double"},
      {"the same NaN", NrbfValue::Double(nan), NrbfValue::Double(nan), ""},
      {"null and empty string", NrbfValue(), NrbfValue::String(""), "null != \"\""},
      {"one object twice against two equal objects", Objects({shared, shared}),
       Objects({Node("x"), Node("x")}), "share objects differently"},
      {"two equal objects against one twice", Objects({Node("x"), Node("x")}),
       Objects({shared, shared}), "share objects differently"},
      {"one string twice against two equal strings",
       NrbfValue::Array(NrbfArray::Make(MT::String(), {text, text})),
       NrbfValue::Array(
           NrbfArray::Make(MT::String(), {NrbfValue::String("s"), NrbfValue::String("s")})),
       "share objects differently"},
      // Copies of a struct share the strings and objects the struct refers to.
      {"a struct twice against two copies", Objects({sharedStruct, sharedStruct}),
       Objects({copy, copy2}), ""},
      {"a struct against an equal object", Objects({Node("v", true)}), Objects({Node("v")}), ""},
      {"text differs deep inside", Objects({Node("x"), Node("y")}), Objects({Node("x"), Node("z")}),
       "root[1].name: \"y\" != \"z\""},
      {"library differs", NrbfValue::Object(Node("x")),
       NrbfValue::Object(Node("x", false, "Other")), "differs from class"},
      {"member count differs", NrbfValue::Object(Node("x")), NrbfValue::Object(noMembers),
       "differs from class"},
      {"member type differs", NrbfValue::Object(Node("x")),
       NrbfValue::Object(NrbfObject::Make(otherType)), "differs from class"},
      {"lower bound differs", NrbfValue::Array(NrbfArray::Make(MT::Object())),
       NrbfValue::Array(offset), "shapes differ"},
      {"element type differs", NrbfValue::Array(NrbfArray::Make(MT::Object())),
       NrbfValue::Array(NrbfArray::Make(MT::String())), "element type"},
      {"weak and strong links", Objects({strong, next}), Objects({weak, target}), ""},
      {"equal rings", Ring(3), Ring(3), ""},
      {"rings of other lengths", Ring(1), Ring(2), "share objects differently"},
  };
}

TEST(NrbfEquivalence, PairsNodesOneToOneAndComparesContentBitForBit) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    std::string difference = NrbfEquivalence::FirstDifference(c.a, c.b);
    // Needs its own branch: searching for an empty fragment succeeds in any message, so the check
    // below would prove nothing.
    if (std::string(c.difference).empty()) {
      EXPECT_EQ(difference, "");
      EXPECT_TRUE(NrbfEquivalence::Equivalent(c.b, c.a));
    } else {
      EXPECT_NE(difference.find(c.difference), std::string::npos) << difference;
      EXPECT_FALSE(NrbfEquivalence::Equivalent(c.b, c.a));
    }
  }
}

}  // namespace
}  // namespace storage
