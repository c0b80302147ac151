#include "storage/NrbfByteWriter.h"

#include <gtest/gtest.h>

#include <string>

#include "storage/NrbfTestStream.h"

namespace storage {
namespace {

// Fields of every width, and strings longer than the writer's chunks, land in order: the
// buffer Take returns is the fields back to back, and the writer starts over empty.
TEST(NrbfByteWriter, TakeReturnsEveryFieldInOrderAcrossChunks) {
  NrbfByteWriter writer;
  NrbfTestStream expected;
  const std::string longText(200'000, 'k');
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 30'000; ++i) {
      writer.WriteByte(static_cast<uint8_t>(i));
      expected.Byte(static_cast<uint8_t>(i));
      writer.WriteInt32(i * 7919);
      expected.Int32(i * 7919);
      writer.WriteInt64(int64_t{i} << 33);
      expected.Little(int64_t{i} << 33);
    }
    writer.WriteString(longText);
    expected.String(longText);
    writer.WriteString("ğüşiöç");
    expected.String("ğüşiöç");
  }
  EXPECT_TRUE(writer.Take() == expected.bytes());
  EXPECT_TRUE(writer.Take().empty());
  writer.WriteBoolean(true);
  EXPECT_EQ(writer.Take(), std::vector<uint8_t>{1});
}

}  // namespace
}  // namespace storage
