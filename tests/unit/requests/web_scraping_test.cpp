/*
 * Runs run_web_scraping on canned pages and checks how rules turn a page into values and how
 * options turn those values into the returned text. The scrape helper builds a request from rules
 * and options, sends it through the record layer and returns the raw Result, and scrapped reduces
 * that to one string for short comparisons. Rules work in list order on the values of the rule
 * before. One test calls shape_scraping_result directly to check the last step without a page.
 */
#include <gtest/gtest.h>

#include "models/records_json.hpp"
#include "services/requests/web_scraping.hpp"
#include "unit/http/test_server.hpp"

namespace corvanta::requests {
namespace {

using corvanta::testing::CannedAnswer;
using corvanta::testing::TestServer;
using nlohmann::json;

// The rows differ on purpose: the third has "Price" with a capital and a link ending in .PDF,
// which shows where matching depends on case and where it does not.
constexpr const char* kShop = R"(<html><body>
<ul id="items">
  <li class="item"><a href="/p/1.pdf">Apple</a> <span class="price">price: 3 EUR</span></li>
  <li class="item"><a href="/p/2.html">Pear</a> <span class="price">price: 14 EUR</span></li>
  <li class="item"><a href="/p/3.PDF">Plum</a> <span class="price">Price: 5 EUR</span></li>
</ul></body></html>)";

// Builds an enabled rule; update() lets keys in extra add to the basic three or override them.
json rule(const char* type, const char* value, json extra = json::object())
{
    json out{{"ruleType", type}, {"value", value}, {"isEnable", true}};
    out.update(extra);
    return out;
}

class WebScrapingTest : public ::testing::Test {
protected:
    // Runs before each test on that test's own server, so both pages are there whatever the test
    // does.
    void SetUp() override
    {
        m_server.can("/shop", CannedAnswer{200, "text/html; charset=utf-8", kShop});
        m_server.can("/gone", CannedAnswer{404, "text/html", "<p>Error 404</p>"});
    }

    Result<WebScrapingResponse> scrape(json rules, json options = {{"returnType", "Text"}}, std::string path = "/shop")
    {
        json value{{"url", m_server.url(path)}, {"method", "GET"}, {"scrapingOptions", options}, {"scrapingRules", rules}};
        auto request = models::from_json_value<models::HttpScraping>(value);
        EXPECT_TRUE(request) << (request ? "" : request.error().message);
        return run_web_scraping(*request);
    }

    // The bracketed markers keep a null body and a failed call apart from each other and from real
    // results such as "Nothing found".
    std::string scrapped(json rules, json options = {{"returnType", "Text"}})
    {
        auto response = scrape(std::move(rules), std::move(options));
        EXPECT_TRUE(response) << (response ? "" : response.error().message);
        return response ? response->scrapped_body.value_or("<null>") : "<failed>";
    }

    TestServer m_server;
};

TEST_F(WebScrapingTest, CssThenRegexRulesChainOnTheValues)
{
    // The selector yields three texts such as "price: 14 EUR", and the pattern is then applied to
    // each of them, giving 3, 14 and 5, joined by line breaks.
    EXPECT_EQ(scrapped({rule("cssselector", ".price"), rule("regexmatch", "\\d+")}), "3\n14\n5");
    EXPECT_EQ(scrapped({rule("cssselector", "li", {{"filterText", "PEAR"}})}), "Pear   price: 14 EUR");
    // The second selector sees the text found by the first, not its markup, so there is no link
    // left to find.
    EXPECT_EQ(scrapped({rule("cssselector", "li", {{"filterText", "PEAR"}}), rule("cssselector", "a")}), "Nothing found");
    // The attribute filter ignores case, since "pdf" also keeps /p/3.PDF, and the value is
    // returned as written.
    EXPECT_EQ(scrapped({rule("cssselector", "a", {{"returnAttribute", "href"}, {"returnAttributeText", "pdf"}})}),
              "/p/1.pdf\n/p/3.PDF");
    // Patterns do respect case: "Price: 5 EUR" does not match and drops out. Only the captured
    // digits are returned, not the whole match.
    EXPECT_EQ(scrapped({rule("cssselector", "span"), rule("regexmatchfoundgroup", "price: (\\d+)")}), "3\n14");
    // A replace rule keeps values that do not match, so Apple passes through unchanged.
    EXPECT_EQ(scrapped({rule("cssselector", "a"), rule("regexreplace", "^P", {{"replace", "B"}})}), "Apple\nBear\nBlum");
}

TEST_F(WebScrapingTest, ARuleThatFindsNothingSendsTheNextBackToThePage)
{
    // There is no table on the page, so the second rule starts again from the full page. The
    // result is the whole page, not just "Plum", because regexfind keeps the entire value that
    // contains a match.
    EXPECT_EQ(scrapped({rule("cssselector", "table"), rule("regexfind", "Plum")}), kShop);
}

TEST_F(WebScrapingTest, NothingFoundForNoRulesDisabledRulesOrEmptyResults)
{
    auto none = scrape(json::array());
    ASSERT_TRUE(none);
    // The placeholder text is not counted as a result, so the count stays 0.
    EXPECT_EQ(none->scrapped_body, "Nothing found");
    EXPECT_EQ(none->found_count, 0);
    json disabled = rule("cssselector", "li");
    disabled["isEnable"] = false;
    EXPECT_EQ(scrapped({disabled}), "Nothing found");
    // A blank selector finds nothing but is not an error, unlike the malformed one in
    // FailingRulesFailTheCall.
    EXPECT_EQ(scrapped({rule("cssselector", "li"), rule("cssselector", " ")}), "Nothing found");
}

TEST_F(WebScrapingTest, ReturnShapes)
{
    // The pattern splits the three names into 5 + 4 + 4 = 13 values of one character each.
    json five = {rule("cssselector", "a"), rule("regexmatch", ".")};  // A p p l e P e a r ...
    struct Case {
        json options;
        const char* text;
        int count;
    };
    // A position wins over a count: "last" with a count of 2 gives one value. A count of 0 gives
    // an empty text or array, not "Nothing found", and -1 lifts the limit, returning all 13.
    for (const auto& c : {Case{{{"returnType", "Text"}, {"returnCount", 2}, {"returnSeparator", "comma"}}, "A,p", 2},
                          Case{{{"returnType", "Text"}, {"returnCount", 0}}, "", 0},
                          Case{{{"returnType", "Text"}, {"returnPosition", "last"}, {"returnCount", 2}}, "m", 1},
                          Case{{{"returnType", "Array"}, {"returnCount", 3}}, R"(["A","p","p"])", 3},
                          Case{{{"returnType", "Array"}, {"returnPosition", "first"}}, R"(["A"])", 1},
                          Case{{{"returnType", "Array"}, {"returnCount", 0}}, "[]", 0},
                          Case{{{"returnType", "Text"}, {"returnCount", -1}, {"returnSeparator", "pipe"}},
                               "A|p|p|l|e|P|e|a|r|P|l|u|m", 13}}) {
        auto response = scrape(five, c.options);
        ASSERT_TRUE(response) << c.options.dump();
        EXPECT_EQ(response->scrapped_body, c.text) << c.options.dump();
        EXPECT_EQ(response->found_count, c.count) << c.options.dump();
    }
}

TEST_F(WebScrapingTest, TextFormTrimsTheJoinedTextButAPickedValueStaysAsItIs)
{
    models::ScrapingOptions options;
    // Trimming comes after joining, so just the outer ends lose their spaces and the one before b
    // survives.
    EXPECT_EQ(shape_scraping_result({" a", " b", "c "}, options)->text, "a\n b\nc");
    options.return_position = models::RuleReturnPositionType::Last;
    EXPECT_EQ(shape_scraping_result({" a", " b", "c "}, options)->text, "c ");
    // Resets the position as well; otherwise Last would still apply to the array case.
    options = {};
    options.return_type = models::ReturnType::Array;
    EXPECT_EQ(shape_scraping_result({"say \"hi\"\n"}, options)->text, R"(["say \"hi\"\n"])");
}

TEST_F(WebScrapingTest, ErrorPagesAreScrapedAndTheAnswerKeepsItsStatus)
{
    // The scrape goes ahead on a 404 page, and the status is passed on unchanged beside the value
    // found.
    auto response = scrape({rule("regexmatch", "\\d+")}, {{"returnType", "Text"}}, "/gone");
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 404);
    EXPECT_EQ(response->scrapped_body, "404");
    EXPECT_EQ(to_json(*response).dump(),
              R"({"body":"<p>Error 404</p>","scrappedBody":"404","status":404,"foundCount":1,"hasRulesError":null})");
}

TEST_F(WebScrapingTest, FailingRulesFailTheCall)
{
    // A malformed selector or pattern fails the whole call, so there is no response to inspect,
    // just an error message.
    auto bad_selector = scrape({rule("cssselector", "li[")});
    ASSERT_FALSE(bad_selector);
    EXPECT_EQ(bad_selector.error().message, "Error occurred: Invalid CSS selector provided");
    auto bad_pattern = scrape({rule("regexreplace", "(")});
    ASSERT_FALSE(bad_pattern);
    EXPECT_TRUE(bad_pattern.error().message.starts_with("Failed to apply Regex replace filter: "));
}

}
}
