/*
 * Checks how named placeholders in a text are filled from a form's options, the clipboard, global
 * templates and the date words. Most tests go through fill, which calls run_template_fill with a
 * fixed clipboard text and turns a failure into a string. In that path placeholders that nothing
 * fills are removed, whereas apply_global_templates, tested last, leaves unknown ones in place.
 * Names are compared without regard to case or surrounding spaces.
 */
#include "services/actions/templates.hpp"
#include "services/text/clip_text.hpp"

#include <gtest/gtest.h>

using namespace corvanta;
using models::TemplateOption;

namespace {

TemplateOption option(std::string label, std::optional<std::string> value, bool enabled = true, bool global = false, bool masked = false)
{
    TemplateOption out;
    out.label = std::move(label);
    out.value = std::move(value);
    out.is_enable = enabled;
    out.is_global = global;
    out.is_value_masked = masked;
    return out;
}

// Date placeholders are switched on here too, so tests using this map also show which source wins
// for a name like date. Passing nullopt stores the switch without a value, which differs from
// leaving out its key.
settings::SettingsMap globals(std::optional<bool> enabled, std::string list)
{
    settings::SettingsMap map;
    map["globalTemplatesEnabled"] = { "globalTemplatesEnabled", std::nullopt, enabled, std::nullopt };
    map["globalTemplates"] = { "globalTemplates", std::move(list), std::nullopt, std::nullopt };
    map["isDatePlaceholdersEnabled"] = { "isDatePlaceholdersEnabled", std::nullopt, true, std::nullopt };
    return map;
}

std::string fill(const settings::SettingsMap& settings, std::string text, std::vector<TemplateOption> options, bool preview = false,
    int* reads = nullptr)
{
    auto filled = actions::run_template_fill(settings, text, options, preview, [reads]() -> std::optional<std::string> {
        // Counts reads so a test can prove that the clipboard was left alone.
        if (reads)
            ++*reads;
        return std::string("secret words here");
    });
    // The ERROR prefix makes an unexpected failure visible in the comparison instead of needing
    // its own check.
    return filled ? *filled : "ERROR " + filled.error().message;
}

}

TEST(Templates, EmptyAndNullValuesGiveNothing)
{
    // The word null as a text is treated like a missing value.
    for (std::optional<std::string> value : { std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("null") }) {
        auto filled = actions::run_template_fill({}, value, {}, false, {});
        ASSERT_TRUE(filled);
        EXPECT_EQ(*filled, "");
    }
    EXPECT_EQ(fill({}, "  ", {}), "  ");
}

TEST(Templates, OptionsFillInOrderAndLeftoversGo)
{
    const settings::SettingsMap none;
    // Labels and values are taken literally: the dot in a.b does not match axb, and $1 is inserted
    // as it stands. Options run in list order over the text so far, so first can bring in
    // {{second}} for the next option to fill. In the last row second brings in {{first}} after
    // that option has had its turn, so it is removed as a leftover.
    const std::tuple<std::string, std::vector<TemplateOption>, std::string> cases[] = {
        { "Hi {{ Name }} and {{NAME}}", { option("Name", "Ann") }, "Hi Ann and Ann" },
        { "[{{a}}][{{b}}]", { option("a", std::nullopt), option("b", "x", false) }, "[][]" },
        { "{{a.b}} {{axb}}", { option("a.b", "dot") }, "dot " },
        { "{{p($)}}", { option("p($)", "$1 {x}") }, "$1 {x}" },
        { "{{first}}", { option("first", "{{second}}"), option("second", "filled") }, "filled" },
        { "{{second}}", { option("first", "{{second}}"), option("second", "{{first}}") }, "" },
    };
    for (const auto& [text, options, expected] : cases)
        EXPECT_EQ(fill(none, text, options), expected) << text;
}

TEST(Templates, ClipboardOptionReadsOnlyWithAValueAndMasksOnlyInPreview)
{
    int reads = 0;
    // The label matches, but the option has no value, so the result is empty and the clipboard is
    // not read.
    EXPECT_EQ(fill({}, "<{{clipboard}}>", { option("Clipboard", std::nullopt) }, false, &reads), "<>");
    EXPECT_EQ(reads, 0);
    // The value only switches the option on; what gets inserted is the clipboard text. The mask
    // flag has no effect outside the preview.
    EXPECT_EQ(fill({}, "<{{clipboard}}>", { option("clipboard", "ignored", true, false, true) }, false, &reads), "<secret words here>");
    EXPECT_EQ(fill({}, "<{{clipboard}}>", { option("clipboard", "ignored", true, false, true) }, true, &reads),
        "<" + text::mask_text("secret words here") + ">");
    EXPECT_EQ(reads, 2);
}

TEST(Templates, DatePlaceholdersYieldToLabelsAndGlobalNames)
{
    auto settings = globals(true, R"([{"name":"Time","value":"T","isEnabled":true}])");
    // Just the first five characters are compared, because the rest depends on the current date.
    EXPECT_EQ(fill(settings, "{{date}}|{{date:YYYY}}", { option("date", "mine") }).substr(0, 5), "mine|");
    // Even a disabled field claims its name: the result is empty, not today's date.
    EXPECT_EQ(fill(settings, "{{date}}", { option("date", "mine", false) }), "");
    // A global template named like a date word fills it; an unknown name is removed.
    EXPECT_EQ(fill(settings, "a{{time}}b{{nobody}}", {}), "aTb");
}

TEST(Templates, GlobalOptionValues)
{
    // The list mixes in an entry that is no object, a disabled sig ahead of an enabled SIG, and an
    // entry without a value. A lookup has to step over the first two to find Global.
    const std::string list = R"([3, {"name":"sig","value":"Off","isEnabled":false}, {"name":"SIG","value":"Global","isEnabled":true},
        {"name":"nov","isEnabled":true}])";
    EXPECT_EQ(fill(globals(true, list), "{{sig}}", { option("sig", "own", true, true) }), "Global");
    // With the switch off, with no value in the entry, or with a list that is not JSON, the field
    // falls back to its own value.
    EXPECT_EQ(fill(globals(false, list), "{{sig}}", { option("sig", "own", true, true) }), "own");
    EXPECT_EQ(fill(globals(true, list), "{{nov}}", { option("nov", "own", true, true) }), "own");
    EXPECT_EQ(fill(globals(true, "not json"), "{{sig}}", { option("sig", "own", true, true) }), "own");
    // Without a field of its name a placeholder takes the enabled global's value;
    // a disabled global's name is removed like any unfilled placeholder.
    EXPECT_EQ(fill(globals(true, list), "Hi {{name}}, {{ Sig }} {{off}}", { option("name", "Bo") }), "Hi Bo, Global ");
    EXPECT_EQ(fill(globals(false, list), "Hi {{name}}, {{sig}}", { option("name", "Bo") }), "Hi Bo, ");
}

TEST(Templates, ApplyGlobalTemplates)
{
    // The text "true" is not a boolean, so off does not count as enabled. Entry a brings in {{b}},
    // which is filled because b comes later in the list.
    const std::string list = R"([{"name":"sig","value":"Bye $1","isEnabled":true}, {"name":"off","value":"x","isEnabled":"true"},
        {"name":"a","value":"{{b}}","isEnabled":true}, {"name":"b","value":"B","isEnabled":true}])";
    EXPECT_EQ(actions::apply_global_templates("{{ SIG }} {{off}} {{a}}", globals(true, list)), "Bye $1 {{off}} B");
    EXPECT_EQ(actions::apply_global_templates("{{sig}}", globals(false, list)), "{{sig}}");
    // Valid JSON that is not a list changes nothing.
    EXPECT_EQ(actions::apply_global_templates("{{sig}}", globals(true, "{}")), "{{sig}}");
    // No stored switch means on, as the settings page shows it; no settings at all means off.
    auto unset = globals(std::nullopt, list);
    EXPECT_EQ(actions::apply_global_templates("{{sig}}", unset), "Bye $1");
    unset.erase("globalTemplatesEnabled");
    EXPECT_EQ(actions::apply_global_templates("{{sig}}", unset), "Bye $1");
    EXPECT_EQ(actions::apply_global_templates("{{sig}}", settings::SettingsMap {}), "{{sig}}");
}
