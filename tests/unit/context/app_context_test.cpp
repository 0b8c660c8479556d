/*
 * Checks the application context's fixed values and content policy, the choice of the address
 * statistics go to, and version parsing. The context keeps a pointer to the asset table it was
 * built from, so each test's empty table is declared first and outlives it.
 */
#include "context/app_context.hpp"

#include <gtest/gtest.h>

namespace corvanta::context {
namespace {

TEST(AppContext, BuiltOnItsOwnThreadWithFixedValues)
{
    EmbeddedAssets none{};
    auto context = build_context_on_big_stack(none);
    ASSERT_TRUE(context);
    EXPECT_EQ(context->config.product_name, "Corvanta");
    EXPECT_EQ(context->config.identifier, "app.velmaronworks.corVanta");
    EXPECT_EQ(context->package.version.minor, 8);
    EXPECT_EQ(context->package.description, "Corvanta App");
    EXPECT_EQ(context->config.security_policy.size(), 7u);
    EXPECT_EQ(context->config.plugins["deep-link"]["desktop"]["schemes"][0], "corvanta");
    EXPECT_TRUE(context->config.plugins["updater"]["pubkey"].is_string());
    EXPECT_EQ(context->assets, &none);
    const std::string policy = policy_text(context->config.security_policy);
    // Running on to `; media-src` pins the end of the picture sources and the directive that
    // follows, so an added source or a changed order fails.
    EXPECT_NE(policy.find("img-src 'self' asset: asset://localhost blob: data: *; media-src"), std::string::npos);
    EXPECT_NE(policy.find("script-src 'self' 'wasm-unsafe-eval' asset:"), std::string::npos);
    // Pages that can call commands run no script of the social services.
    const std::string scripts = policy.substr(policy.find("script-src"));
    // `scripts` runs to the end of the policy. Cutting it at the first `;` leaves the script
    // sources alone, so a host that another directive allows does not count here.
    for (const char* host : {"x.com", "twitter.com", "instagram.com"})
        EXPECT_EQ(scripts.substr(0, scripts.find(';')).find(host), std::string::npos) << host;
}

TEST(AppContext, StatisticsGoOnlyWhereTheBuildOrALoopbackTestSays)
{
    struct Case {
        const char* built;
        const char* test;
        const char* origin;
    };
    const Case cases[] = {
        {"", nullptr, ""},
        {"stats.example.org", nullptr, "https://stats.example.org"},
        {"stats.example.org/x", nullptr, ""},
        {"a.org; script-src *", nullptr, ""},
        {"", "http://127.0.0.1:8123", "http://127.0.0.1:8123"},
        {"stats.example.org", "http://localhost:9", "http://localhost:9"},
        {"", "http://example.org:80", ""},
        {"", "http://127.0.0.1:80/x", ""},
        {"stats.example.org", "http://127.0.0.1:", "https://stats.example.org"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(statistics_origin(c.built, c.test), c.origin) << c.built << " / " << (c.test ? c.test : "none");
    // Without a host nothing joins the policy's connect sources.
    EmbeddedAssets none{};
    auto context = build_context_on_big_stack(none);
    ASSERT_TRUE(context);
    const auto& connect = context->config.security_policy.front();
    ASSERT_EQ(connect.name, "connect-src");
    // Either branch can be right, depending on how the build is set up. An origin, if there is
    // one, must come last in the list.
    if (context->config.statistics_origin.empty())
        EXPECT_EQ(connect.sources.size(), 5u);
    else
        EXPECT_EQ(connect.sources.back(), context->config.statistics_origin);
}

TEST(AppContext, ParsesVersions)
{
    auto version = parse_version("0.8.0");
    ASSERT_TRUE(version);
    EXPECT_EQ(version->major, 0);
    EXPECT_EQ(version->minor, 8);
    // Exactly three numeric parts make a version; fewer, more, or a letter in one gives none.
    for (const char* bad : {"", "1", "1.2", "1.2.x", "1.2.3.4", "a.b.c"})
        EXPECT_FALSE(parse_version(bad)) << bad;
}

}
}
