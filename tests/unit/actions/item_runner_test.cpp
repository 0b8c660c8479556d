/*
 * Checks what running a stored item does: which branch its flags select, which answer text comes
 * back, and what reaches the clipboard, the opener, the engines, the stored output and the log. A
 * test puts one item into the Fixture, may prepare results or failures on the fakes, calls run,
 * and then reads what the fakes recorded. Where the item is run from matters, because links and
 * paths are opened from the menu but treated as content to copy from the window.
 */
#include "services/actions/item_runner.hpp"
#include "support/fake_actions.hpp"

#include <gtest/gtest.h>

#include "services/actions/image_not_found.hpp"
#include "support/log.hpp"

using namespace corvanta;

namespace {

struct Fixture : corvanta::testing::FakeCopyDesktop {
    // Works on the entry inside the records, so flags set through the returned reference are what
    // run sees. A second call replaces the value but keeps the flags set before.
    schema::Item& add(std::string value)
    {
        auto& item = records.items["item1"];
        item.item_id = "item1";
        item.value = std::move(value);
        return item;
    }

    // Goes through run_answer_text, so the tests compare the text form of the result for success
    // and failure alike.
    std::string run(bool from_menu = false) { return actions::run_answer_text(actions::run_item_action(host.runner, "item1", from_menu)); }
};

}

TEST(ItemRunner, BranchOrder)
{
    struct Case {
        const char* name;
        std::function<void(schema::Item&)> flags;
        bool from_menu;
        const char* answer;
        const char* effect; // c: clipboard, o: opened, i: image, x: command, r: request, s: scraping
    };
    // Where two flags are set, the row shows which wins: template over form, command over request,
    // scraping over request. An image is copied as a picture only when is_link is explicitly
    // false; with is_link unset, its value is copied as text.
    const Case cases[] = {
        { "link from menu", [](auto& i) { i.is_link = true; }, true, "link_or_app", "o" },
        { "link from window is text", [](auto& i) { i.is_link = true; }, false, "ok", "c" },
        { "path from menu", [](auto& i) { i.is_path = true; }, true, "link_or_app", "p" },
        { "path image from window", [](auto& i) { i.is_path = true, i.is_image = true, i.is_link = false; }, false, "ok", "i" },
        { "image with null link is text", [](auto& i) { i.is_image = true; }, false, "ok", "c" },
        { "template and form", [](auto& i) { i.is_template = true, i.is_form = true, i.form_template_options = R"({"formOptions":{"fields":[]},"templateOptions":[]})"; }, false, "ok", "c" },
        { "command and request", [](auto& i) { i.is_command = true, i.is_web_request = true; }, false, "ok", "cx" },
        { "scraping over request", [](auto& i) { i.is_web_scraping = true, i.is_web_request = true, i.request_options = R"({"method":"GET","scrapingOptions":{"returnType":"Text"}})"; }, false, "ok", "cs" },
    };
    for (const auto& test : cases) {
        // A new fixture for each row keeps the recorded effects of one case out of the next.
        Fixture fixture;
        test.flags(fixture.add("https://example.test"));
        EXPECT_EQ(fixture.run(test.from_menu), test.answer) << test.name;
        // Letters are added in a fixed order, not in the order things happened, so cx says that a
        // command ran and the clipboard was written, not which came first. The letter p stands for
        // a path opened through the engines.
        std::string effect;
        if (!fixture.texts().empty())
            effect += "c";
        if (!fixture.opener.m_opened_uris.empty())
            effect += "o";
        if (!fixture.engines.opened_paths.empty())
            effect += "p";
        if (!fixture.clipboard.written_pngs().empty())
            effect += "i";
        if (!fixture.engines.commands.empty())
            effect += "x";
        if (!fixture.engines.requests.empty())
            effect += "r";
        if (!fixture.engines.scrapings.empty())
            effect += "s";
        EXPECT_EQ(effect, test.effect) << test.name;
    }
}

TEST(ItemRunner, AnswerTexts)
{
    struct Case {
        const char* name;
        // Receives the whole fixture rather than just the item, so a row can also remove the item,
        // set an engine result or make the clipboard refuse.
        std::function<void(Fixture&)> arrange;
        const char* answer;
    };
    // Missing and unreadable options are told apart: a template fails on both with different
    // texts, while a form fails when its options are missing but answers ok when they cannot be
    // parsed. The rows that reset the value show that a missing value is an error for commands and
    // plain text.
    const Case cases[] = {
        { "missing item", [](Fixture& f) { f.records.items.clear(); }, "Item not found" },
        { "template without options", [](Fixture& f) { f.add("x").is_template = true; }, "Template options are not provided" },
        { "template bad options", [](Fixture& f) { auto& i = f.add("x"); i.is_template = true, i.form_template_options = "{"; }, "Template options are not valid" },
        { "form without options", [](Fixture& f) { f.add("x").is_form = true; }, "Form options are not valid" },
        { "form bad options", [](Fixture& f) { auto& i = f.add("x"); i.is_form = true, i.form_template_options = "nope"; }, "ok" },
        { "command without value", [](Fixture& f) { f.add("").is_command = true, f.records.items["item1"].value.reset(); }, "Command is not valid" },
        { "command fails", [](Fixture& f) { f.add("false").is_command = true, f.engines.command_result = fail("Error: boom"); }, "Command execution failed" },
        { "scraping without options", [](Fixture& f) { f.add("u").is_web_scraping = true; }, "Scraping options are not valid" },
        { "scraping not object", [](Fixture& f) { auto& i = f.add("u"); i.is_web_scraping = true, i.request_options = "[1]"; }, "Failed to parse scraping options" },
        { "request without options", [](Fixture& f) { f.add("u").is_web_request = true; }, "Request is no valid" },
        { "request 404", [](Fixture& f) { auto& i = f.add("u"); i.is_web_request = true, i.request_options = R"({"method":"GET"})";
                             // The engine call itself succeeds and carries no error text; the 404
                             // status alone makes the run fail.
                             f.engines.request_result = requests::WebRequestResponse { "missing", std::nullopt, 404, std::nullopt, "" }; }, "Web request failed" },
        { "text without value", [](Fixture& f) { f.add(""), f.records.items["item1"].value.reset(); }, "Item is not valid" },
        { "clipboard refuses", [](Fixture& f) { f.add("x"), f.refuse_writes(); }, "Failed to write to clipboard" },
    };
    for (const auto& test : cases) {
        Fixture fixture;
        test.arrange(fixture);
        EXPECT_EQ(fixture.run(), test.answer) << test.name;
    }
}

TEST(ItemRunner, MenuOnlyAnswers)
{
    Fixture link;
    link.add("").is_link = true;
    // Removes the value altogether, so the run fails before the opener is asked.
    link.records.items["item1"].value.reset();
    EXPECT_EQ(link.run(true), "Url path is not valid");
    link.records.items["item1"].value = "https://host.test/@user";
    // The address passes the check and reaches the opener, whose own message is then appended to
    // the answer.
    link.opener.m_failure = "no browser";
    EXPECT_EQ(link.run(true), "Failed to open url: no browser");

    Fixture path;
    // Spaces and shell characters must arrive unchanged, as one path in one string.
    path.add("/x; rm -rf ~").is_path = true;
    EXPECT_EQ(path.run(true), "link_or_app");
    EXPECT_EQ(path.engines.opened_paths, std::vector<std::string> { "/x; rm -rf ~" });
}

TEST(ItemRunner, StoredOutputFollowsTheClipboard)
{
    Fixture failing;
    failing.add("false").is_command = true;
    failing.engines.command_result = fail("Error: boom");
    failing.run();
    // A failed command stores its message behind the [Err] mark and leaves the clipboard
    // untouched.
    EXPECT_EQ(failing.records.stored, (std::vector<std::pair<std::string, std::string>> { { "item1", "[Err]Error: boom" } }));
    EXPECT_TRUE(failing.texts().empty());

    Fixture lost;
    lost.add("echo hi").is_command = true;
    lost.refuse_writes();
    EXPECT_EQ(lost.run(), "Failed to write to clipboard");
    // The command itself worked, but its output is stored only once the clipboard has taken it, so
    // a refused write leaves no record.
    EXPECT_TRUE(lost.records.stored.empty());

    Fixture not_found;
    auto& request = not_found.add("https://example.test/x");
    request.is_web_request = true;
    // The address in these options differs from the item's value on purpose: the request below
    // must go to the value.
    request.request_options = R"({"method":"GET","url":"https://other.test"})";
    not_found.engines.request_result = requests::WebRequestResponse { "body", std::string("filter broke"), 500, true, "" };
    EXPECT_EQ(not_found.run(), "Web request failed");
    // When the response has an error text, that is stored instead of the body.
    EXPECT_EQ(not_found.records.stored.at(0).second, "[Err]filter broke");
    EXPECT_EQ(not_found.engines.requests.at(0).url, "https://example.test/x");
    EXPECT_TRUE(not_found.texts().empty());

    Fixture scraped;
    auto& scraping = scraped.add("https://example.test/page");
    scraping.is_web_scraping = true;
    // The header is enabled, yet the scraping call must receive none.
    scraping.request_options = R"({"method":"GET","headers":[{"name":"a","value":"b","isEnable":true}],"scrapingOptions":{"returnType":"Text"}})";
    EXPECT_EQ(scraped.run(), "ok");
    // A scraping run without a result still counts as ok, and the same placeholder sentence goes
    // to both the clipboard and the store.
    EXPECT_EQ(scraped.texts(), std::vector<std::string> { "Nothing found" });
    EXPECT_EQ(scraped.records.stored.at(0).second, "Nothing found");
    EXPECT_FALSE(scraped.engines.scrapings.at(0).headers.has_value());
    // The time comes from the fake keyboard's clock, so the test does not really wait for this
    // second.
    EXPECT_EQ(scraped.keyboard.elapsed(), std::chrono::seconds(1));
}

TEST(ItemRunner, TextBranchStripsTagsAppliesTemplatesAndDatesExceptForCode)
{
    Fixture fixture;
    fixture.settings.set("isDatePlaceholdersEnabled", true);
    fixture.settings.set("globalTemplatesEnabled", true);
    fixture.settings.set_text("globalTemplates", R"([{"name":"me","value":"Ann","isEnabled":true}])");
    // The bracketed D is quoted text, so the expected output stays the same whatever day the test
    // runs.
    fixture.add("[b]{{me}}[/b] {{date:[D]}}");
    EXPECT_EQ(fixture.run(), "ok");
    // For code only the date step is left out: tags are still stripped and the global template is
    // still filled in.
    fixture.records.items["item1"].is_code = true;
    EXPECT_EQ(fixture.run(), "ok");
    // The item keeps its code flag from above; a blank value is copied with its spaces.
    fixture.add("   ");
    EXPECT_EQ(fixture.run(), "ok");
    EXPECT_EQ(fixture.texts(), (std::vector<std::string> { "Ann D", "Ann {{date:[D]}}", "   " }));
}

TEST(ItemRunner, UnreadableImageCopiesTheBuiltInPicture)
{
    Fixture fixture;
    auto& item = fixture.add("");
    item.is_image = true;
    // Needed to reach the image branch, since an unset link flag would make the item plain text.
    item.is_link = false;
    item.image_path_full_res = "/nonexistent/corvanta/image.png";
    // Has to exist before the run, because it collects the log lines written while it is alive.
    log::Capture capture;
    EXPECT_EQ(fixture.run(), "ok");
    // The run answers ok because a replacement picture is copied; the failed read shows up only in
    // the log.
    EXPECT_EQ(fixture.clipboard.written_pngs(), std::vector<platform::Bytes> { corvanta::testing::clipboard_png_of(actions::image_not_found_png_base64()) });
    EXPECT_TRUE(capture.contains("Failed to read image from path: "));
}

TEST(ItemRunner, FailedWebRunsLogNoCredentials)
{
    for (bool scraping : { false, true }) {
        Fixture f;
        auto& item = f.add("https://user:pw@example.test/x");
        (scraping ? item.is_web_scraping : item.is_web_request) = true;
        item.request_options = R"({"method":"GET","scrapingOptions":{"returnType":"Text"}})";
        // Holds two addresses with a login part and one mail address. The log must lose user:pw@
        // and token@ but keep the query, and also the mail address, which has no scheme in front
        // of it.
        Error refused("Could not reach https://user:pw@example.test/x and http://token@other.test?q=1 (user@example.test)");
        // Both engines get the same failure, so one loop body serves requests and scraping alike.
        f.engines.request_result = fail(refused);
        f.engines.scraping_result = fail(refused);
        log::Capture capture;
        EXPECT_EQ(f.run(), scraping ? "Web scraping failed" : "Web request failed");
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_EQ(capture.lines()[0], std::string(scraping ? "Web scraping failed: " : "Web request failed: ")
                + "Could not reach https://example.test/x and http://other.test?q=1 (user@example.test)");
        // The item keeps the whole text: it is the user's own address.
        EXPECT_EQ(f.records.stored.at(0).second, "[Err]" + refused.message);
    }
}
