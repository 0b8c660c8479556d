/*
 * Checks that the device id is a keyed hash of the machine identity, cut to a fixed length. Known
 * input pins the algorithm, and temporary identity files show that the id is repeatable and
 * changes with the file.
 */
#include "services/protection/device_id.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

using namespace corvanta::protection;
using corvanta::testing::TempDir;
using corvanta::testing::write_file;

TEST(DeviceId, IsTheHmacPrefixOfTheMachineIdentity)
{
    // HMAC-SHA-256 test vector of RFC 4231 (case 2).
    EXPECT_EQ(device_id_for("what do ya want for nothing?", "Jefe"), "5bdcc146bf60754e6a042426");

    TempDir dir;
    write_file(dir / "machine-id", "0123456789abcdef0123456789abcdef\n");
    auto first = get_device_id(dir / "machine-id");
    ASSERT_TRUE(first) << first.error().message;
    // 24 hex digits are the first 12 bytes of the 32-byte digest.
    EXPECT_EQ(first->size(), 24u);
    EXPECT_EQ(first->find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(get_device_id(dir / "machine-id").value(), *first);
    // Changing just the last digit must give another id.
    write_file(dir / "machine-id", "0123456789abcdef0123456789abcdee\n");
    EXPECT_NE(get_device_id(dir / "machine-id").value(), *first);
}

TEST(DeviceId, NoMachineIdentityIsAnError)
{
    TempDir dir;
    write_file(dir / "empty", "\n");
    // A file holding just a newline counts as empty and reports the same error as a missing one.
    for (auto path : { dir / "missing", dir / "empty" })
        EXPECT_EQ(get_device_id(path).error().message, "Empty result machine ID") << path;
}
