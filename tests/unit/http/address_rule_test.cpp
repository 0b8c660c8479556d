#include <gtest/gtest.h>

#include "services/http/http_client.hpp"
#include "unit/http/test_server.hpp"

#include <cstdlib>

namespace corvanta::http {
namespace {

using corvanta::testing::CannedAnswer;
using corvanta::testing::TestServer;

TEST(AddressRule, OnlyPublicUnicastAddressesPass)
{
    const std::pair<const char*, bool> cases[] = {
        { "8.8.8.8", true }, { "172.32.0.1", true }, { "100.128.0.1", true }, { "2001:4860:4860::8888", true },
        { "::ffff:8.8.8.8", true }, { "64:ff9b::808:808", true }, { "2002:808:808::1", true },
        { "127.0.0.1", false }, { "127.1.2.3", false }, { "10.1.2.3", false }, { "172.16.0.1", false },
        { "172.31.255.255", false }, { "192.168.1.1", false }, { "169.254.169.254", false }, { "100.64.0.1", false },
        { "100.100.100.200", false }, { "0.0.0.0", false }, { "224.0.0.1", false }, { "255.255.255.255", false },
        { "192.0.2.1", false }, { "198.18.0.1", false }, { "240.0.0.1", false },
        { "::", false }, { "::1", false }, { "fe80::1", false }, { "fc00::1", false }, { "fd00:ec2::254", false },
        { "ff02::1", false }, { "::ffff:127.0.0.1", false }, { "::ffff:169.254.169.254", false }, { "::127.0.0.1", false },
        { "64:ff9b::7f00:1", false }, { "64:ff9b:1::a00:1", false }, { "2002:7f00:1::1", false }, { "2002:a00:1::1", false },
        { "2001:db8::1", false }, { "2001::1", false }, { "fec0::1", false }, { "100::1", false },
    };
    for (auto [text, expected] : cases) {
        auto address = parse_address(text);
        ASSERT_TRUE(address) << text;
        EXPECT_EQ(is_public_address(reinterpret_cast<const sockaddr&>(*address)), expected) << text;
    }
    EXPECT_FALSE(parse_address("example.test"));
}

TEST(AddressRule, RefusesTheConnectionBeforeAnythingIsSent)
{
    TestServer server;
    server.can("/secret", CannedAnswer(200, "text/plain", "secret"));
    Request request;
    request.url = server.url("/secret");
    request.address_rule = is_public_address;
    auto response = send(request);
    ASSERT_FALSE(response);
    EXPECT_EQ(response.error().stage, FailureStage::Send);
    EXPECT_EQ(response.error().message, "refused to connect to 127.0.0.1: not a public address");
    EXPECT_EQ(server.last_request("/secret").first, "");
    request.address_rule = {};
    EXPECT_EQ(send(request)->body, "secret");
}

// Behind a proxy every connection goes to the proxy, so each hop's host is
// checked instead; the proxy itself may be on the local network.
TEST(AddressRule, BehindAProxyEachHopIsChecked)
{
    TestServer proxy;
    ::setenv("http_proxy", proxy.base().c_str(), 1);
    ::unsetenv("no_proxy");
    proxy.can("http://192.0.2.7/ok", CannedAnswer(200, "text/plain", "through the proxy"));
    proxy.can("http://192.0.2.7/away", CannedAnswer(302, "text/plain", "", "http://127.0.0.1:9/secret"));
    proxy.can("http://10.0.0.1/secret", CannedAnswer(200, "text/plain", "secret"));
    // 192.0.2.7 (documentation) stands in for a public server; the proxy answers for it.
    auto rule = [](const sockaddr& address) { return address_text(address) == "192.0.2.7" || is_public_address(address); };
    auto through_proxy = [&](const std::string& url) {
        Request request;
        request.url = url;
        request.address_rule = rule;
        return send(request);
    };
    auto passed = through_proxy("http://192.0.2.7/ok");
    auto redirected = through_proxy("http://192.0.2.7/away");
    auto direct = through_proxy("http://10.0.0.1/secret");
    ::unsetenv("http_proxy");
    ::setenv("no_proxy", "127.0.0.1,localhost", 1);

    ASSERT_TRUE(passed) << passed.error().message;
    EXPECT_EQ(passed->body, "through the proxy");
    ASSERT_FALSE(redirected);
    EXPECT_EQ(redirected.error().message, "refused to connect to 127.0.0.1 (127.0.0.1): not a public address");
    ASSERT_FALSE(direct);
    EXPECT_EQ(direct.error().message, "refused to connect to 10.0.0.1 (10.0.0.1): not a public address");
    EXPECT_EQ(proxy.last_request("http://10.0.0.1/secret").first, "");
}

}
}
