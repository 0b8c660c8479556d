// Costs of the settings file and of the back end's texts.
#include "services/settings/settings_file.hpp"
#include "services/settings/translations.hpp"
#include "shortcuts/shortcut_text.hpp"

#include <benchmark/benchmark.h>

namespace corvanta::settings {
namespace {

// Gives every entry of the settings file a value that fits its kind: the lowest number of a range,
// the first choice, a usable shortcut, or empty text for templates and free text. A value that
// does not fit would stop build_settings_file, and both file benchmarks depend on it succeeding.
SettingsMap full_settings()
{
    SettingsMap map;
    for (const auto& entry : settings_file_entries()) {
        models::Setting setting { std::string(entry.name), {}, {}, {} };
        if (entry.kind.type == SettingKind::Type::Bool)
            setting.value_bool = true;
        else if (entry.kind.type == SettingKind::Type::IntRange)
            setting.value_int = entry.kind.min;
        else if (entry.kind.type == SettingKind::Type::OneOf)
            setting.value_text = std::string(entry.kind.choices.front());
        else if (entry.kind.type == SettingKind::Type::Hotkey)
            setting.value_text = "Ctrl+Shift+K";
        else
            setting.value_text = "";
        map.emplace(setting.name, setting);
    }
    return map;
}

void build_file(benchmark::State& state)
{
    // Filled before the loop, so the timing covers the build alone.
    auto map = full_settings();
    for (auto _ : state)
        benchmark::DoNotOptimize(build_settings_file(map, nullptr, "0.8.0"));
}
BENCHMARK(build_file);

void read_file(benchmark::State& state)
{
    auto map = full_settings();
    // The result is dereferenced without a check, which relies on full_settings holding fitting
    // values.
    auto text = *build_settings_file(map, nullptr, "0.8.0");
    for (auto _ : state)
        benchmark::DoNotOptimize(deserialize_settings_file(text, map));
}
BENCHMARK(read_file);

void translate_label(benchmark::State& state)
{
    translations::Translator translator;
    // The language is chosen once outside the loop, so the measured work is the lookup of one
    // label.
    translator.set_language("ptBR");
    for (auto _ : state)
        benchmark::DoNotOptimize(translator.translate("recent_history"));
}
BENCHMARK(translate_label);

void parse_saved_shortcut(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(hotkeys::parse_shortcut("Ctrl + Win + PageDown"));
}
BENCHMARK(parse_saved_shortcut);

}
}
