#pragma once
// The command adapters: each command lists its parameters (JSON arguments by
// key, the calling window, or a service filled during set-up) and a function; the adapter reads the parameters in
// order, stops at the first that fails with the caller-facing text, calls the
// function and turns its result into the one reply of the call.
#include "commands/services.hpp"
#include "models/json_codecs.hpp"
#include "models/page_types.hpp"
#include "support/result.hpp"

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace corvanta::commands {

enum class Form { Sync, Async };

// One reply: resolved with a JSON text, or rejected with a plain text.
struct Reply {
    bool ok = true;
    std::string value; // JSON text when ok, the rejection text otherwise

    static Reply resolve(std::string json_text) { return { true, std::move(json_text) }; }
    static Reply reject(std::string text) { return { false, std::move(text) }; }
};

struct CommandRequest {
    std::string name;
    // The call's arguments; empty when the call carried raw bytes.
    std::optional<nlohmann::json> args = nlohmann::json::object();
    std::string window_label;
    std::function<void(Reply)> respond;
};

// Parameter kinds. Arg<T> reads the key's value as T (std::optional<T> makes
// it optional); InjectWindow is the calling window's label; AllArgs the
// argument object as sent; Loaded<T> is a service filled during set-up, read
// when the call runs.
template<typename T>
struct Arg {
    std::string_view key;
};
// A text that becomes a file-system path; refused when it holds NUL, where
// the system calls would end it early.
struct PathArg {
    std::string_view key;
};
struct InjectWindow { };
// The call's whole argument object (an empty object when it sent none), for
// calls that read their arguments leniently.
struct AllArgs { };
template<typename T>
struct Loaded {
    // Any slot with get() -> shared_ptr<T> (a SetOnce, the settings slot).
    template<typename Slot>
    Loaded(const Slot* slot, std::string_view key) : load([slot] { return slot->get(); }), key(key) { }
    std::function<std::shared_ptr<T>()> load;
    std::string_view key;
};

// Argument kinds the families share.
using Texts = std::vector<std::string>;
using OptText = std::optional<std::string>;
using OptBool = std::optional<bool>;
// An argument handed on as the JSON it came as.
using AnyJson = nlohmann::json;

// JSON text already written in T's form (a reply written as its rows are
// read); the pages' map still knows it as T.
template<typename T>
struct WrittenAs {
    std::string json;
};

template<typename T>
std::string to_json_text(const T& value)
{
    std::string out;
    models::JsonWriter writer(out);
    models::Codec<T>::write(writer, value);
    return out;
}

// A reply whose JSON text was written by hand (its keys in a fixed order, or
// a value passed on as it came); the pages' map knows its value as T.
template<typename T>
struct ReplyAs {
    Reply reply;
};

template<typename T>
ReplyAs<T> reply_as(Result<std::string> json_text)
{
    return { json_text ? Reply::resolve(std::move(*json_text)) : Reply::reject(json_text.error().message) };
}

template<typename T>
ReplyAs<T> reply_as_json(Result<nlohmann::json> value)
{
    return { value ? Reply::resolve(to_json_text(*value)) : Reply::reject(value.error().message) };
}

// The answer the pages read for a body that reports Status: "ok", or the
// failure's text, both resolved rather than rejected.
inline constexpr std::string_view ok_answer = "ok";

inline std::string answer_text(Status done) { return done ? std::string(ok_answer) : std::move(done).error().message; }

// Without a database connection the call is rejected, even where a body's
// other failures are answered as values.
inline bool unavailable(const Error& error) { return error.kind == ErrorKind::Unavailable; }

template<typename Fn>
auto ok_or_text(Fn fn)
{
    return [fn = std::move(fn)](auto&&... args) -> Result<std::string> {
        Status done = std::invoke(fn, std::forward<decltype(args)>(args)...);
        if (!done && unavailable(done.error()))
            return std::unexpected(std::move(done).error());
        return answer_text(std::move(done));
    };
}

// The same answer "ok", with a failure rejected instead.
template<typename Fn>
auto ok_or_reject(Fn fn)
{
    return [fn = std::move(fn)](auto&&... args) -> Result<std::string> {
        TRY_STATUS(std::invoke(fn, std::forward<decltype(args)>(args)...));
        return std::string(ok_answer);
    };
}

// A command as the pages see it: its argument keys with their TypeScript
// types, and the type of its answer.
struct ArgShape {
    std::string key;
    std::string type;
    bool optional;
};
struct CommandShape {
    std::vector<ArgShape> args;
    std::string result;
};

namespace detail {

template<typename T>
struct IsOptional : std::false_type { };
template<typename T>
struct IsOptional<std::optional<T>> : std::true_type { };

std::string invalid_args(std::string_view key, std::string_view command, std::string_view cause);
// A shell plugin's call is named in its errors without "plugin:…|".
std::string_view short_name(std::string_view command);

template<typename P>
struct Param;

template<typename T>
struct Param<Arg<T>> {
    using Value = T;
    static void describe(const Arg<T>& param, models::PageTypes& types, std::vector<ArgShape>& out)
    {
        out.push_back({ std::string(param.key), models::PageType<T>::name(types), IsOptional<T>::value });
    }
    static Result<T> read(const Arg<T>& param, const CommandRequest& request)
    {
        if (!request.args)
            return fail(invalid_args(param.key, request.name, "command " + std::string(short_name(request.name))
                + " expected a value for key " + std::string(param.key) + " but the IPC call used a bytes payload"));
        const nlohmann::json* value = nullptr;
        if (request.args->is_object()) {
            auto found = request.args->find(param.key);
            if (found != request.args->end())
                value = &*found;
        }
        T out {};
        if (!value) {
            if constexpr (IsOptional<T>::value)
                return out;
            return fail(invalid_args(param.key, request.name, "command " + std::string(short_name(request.name)) + " missing required key "
                + std::string(param.key)));
        }
        if (auto read = models::Codec<T>::read(*value, out); !read)
            return fail(invalid_args(param.key, request.name, read.error().message));
        return out;
    }
};

template<>
struct Param<PathArg> {
    using Value = std::string;
    static void describe(const PathArg& param, models::PageTypes&, std::vector<ArgShape>& out)
    {
        out.push_back({ std::string(param.key), "string", false });
    }
    static Result<std::string> read(const PathArg& param, const CommandRequest& request)
    {
        auto text = TRY(Param<Arg<std::string>>::read(Arg<std::string> { param.key }, request));
        if (text.find('\0') != std::string::npos)
            return fail(invalid_args(param.key, request.name, "the path holds a NUL character"));
        return text;
    }
};

template<>
struct Param<InjectWindow> {
    using Value = std::string;
    static void describe(const InjectWindow&, models::PageTypes&, std::vector<ArgShape>&) { }
    static Result<std::string> read(const InjectWindow&, const CommandRequest& request)
    {
        if (request.window_label.empty())
            return fail("current webview is not a window");
        return request.window_label;
    }
};

template<>
struct Param<AllArgs> {
    using Value = nlohmann::json;
    static void describe(const AllArgs&, models::PageTypes&, std::vector<ArgShape>&) { }
    static Result<nlohmann::json> read(const AllArgs&, const CommandRequest& request)
    {
        if (!request.args || !request.args->is_object())
            return nlohmann::json::object();
        return *request.args;
    }
};

template<typename T>
struct Param<Loaded<T>> {
    using Value = std::shared_ptr<T>;
    static void describe(const Loaded<T>&, models::PageTypes&, std::vector<ArgShape>&) { }
    static Result<Value> read(const Loaded<T>& param, const CommandRequest& request)
    {
        auto service = param.load();
        if (!service)
            return fail("state not managed for field `" + std::string(param.key) + "` on command `" + request.name
                + "`: it is not loaded yet");
        return service;
    }
};

template<typename T>
struct IsWrittenAs : std::false_type { };
template<typename T>
struct IsWrittenAs<WrittenAs<T>> : std::true_type { };
template<typename T>
struct IsReplyAs : std::false_type { };
template<typename T>
struct IsReplyAs<ReplyAs<T>> : std::true_type { };

template<typename T>
Reply to_reply(T&& result)
{
    using R = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<R, Reply>) {
        return std::forward<T>(result);
    } else if constexpr (IsWrittenAs<R>::value) {
        return Reply::resolve(std::move(result.json));
    } else if constexpr (IsReplyAs<R>::value) {
        return std::move(result.reply);
    } else if constexpr (std::is_same_v<R, Status>) {
        return result ? Reply::resolve("null") : Reply::reject(result.error().message);
    } else if constexpr (requires { result.has_value(); result.error().message; }) {
        if (!result)
            return Reply::reject(result.error().message);
        return Reply::resolve(to_json_text(*result));
    } else {
        return Reply::resolve(to_json_text(result));
    }
}

template<typename T>
struct WrittenAsValue;
template<typename T>
struct WrittenAsValue<WrittenAs<T>> {
    using Type = T;
};
template<typename T>
struct WrittenAsValue<ReplyAs<T>> {
    using Type = T;
};

// The answer's type: a Reply built by hand says nothing about its value.
template<typename Out>
std::string result_type(models::PageTypes& types)
{
    if constexpr (std::is_void_v<Out> || std::is_same_v<Out, Status>)
        return "null";
    else if constexpr (std::is_same_v<Out, Reply>)
        return "unknown";
    else if constexpr (IsWrittenAs<Out>::value || IsReplyAs<Out>::value)
        return models::PageType<typename WrittenAsValue<Out>::Type>::name(types);
    else if constexpr (requires { typename Out::value_type; typename Out::error_type; })
        return models::PageType<typename Out::value_type>::name(types);
    else
        return models::PageType<Out>::name(types);
}

}

// Runs one call; `describe` gives the command's shape for the pages' map.
struct Adapter {
    std::function<Reply(const CommandRequest&)> call;
    std::function<CommandShape(models::PageTypes&)> describe;

    Reply operator()(const CommandRequest& request) const { return call(request); }
};

template<typename Fn, typename... Params>
CommandShape describe_command(const std::tuple<Params...>& params, models::PageTypes& types)
{
    CommandShape shape;
    types.set_side(models::PageTypes::Side::Argument);
    std::apply([&](const auto&... param) {
        (detail::Param<std::remove_cvref_t<decltype(param)>>::describe(param, types, shape.args), ...);
    }, params);
    types.set_side(models::PageTypes::Side::Result);
    using Out = std::invoke_result_t<const Fn&, typename detail::Param<Params>::Value...>;
    shape.result = detail::result_type<Out>(types);
    return shape;
}

template<typename Fn, typename... Params>
Adapter adapter(Fn fn, Params... params)
{
    auto describe = [params = std::make_tuple(params...)](models::PageTypes& types) {
        return describe_command<Fn>(params, types);
    };
    auto call = [fn = std::move(fn), params = std::make_tuple(params...)](const CommandRequest& request) -> Reply {
        std::tuple<typename detail::Param<Params>::Value...> values;
        std::optional<std::string> failure;
        [&]<size_t... I>(std::index_sequence<I...>) {
            auto read_one = [&]<size_t Index>() {
                if (failure)
                    return;
                using P = std::tuple_element_t<Index, std::tuple<Params...>>;
                auto value = detail::Param<P>::read(std::get<Index>(params), request);
                if (!value)
                    failure = value.error().message;
                else
                    std::get<Index>(values) = std::move(*value);
            };
            (read_one.template operator()<I>(), ...);
            (void)read_one; // commands without parameters
        }(std::index_sequence_for<Params...> {});
        if (failure)
            return Reply::reject(*failure);
        using Out = decltype(std::apply(fn, std::move(values)));
        if constexpr (std::is_void_v<Out>) {
            std::apply(fn, std::move(values));
            return Reply::resolve("null");
        } else {
            return detail::to_reply(std::apply(fn, std::move(values)));
        }
    };
    return { std::move(call), std::move(describe) };
}

// Which windows' pages may call a command. The program's own commands are
// open to every window showing the program's own pages; a shell plugin's call
// ("plugin:…|…") runs only in the windows it is granted to, and the
// permission table is made from these (permission_table in dispatcher.hpp).
enum class Access {
    OwnPages,
    MainAndHistory,
    // "main" and "history", and in a grant of its own "quickpaste".
    AlsoQuickPaste,
    MainOnly,
    // No page: the call is the shell's own.
    NoPage,
};

struct CommandEntry {
    std::string_view name;
    Form form;
    Adapter run;
    Access access = Access::OwnPages;
};

// A command whose body is not built yet: it reads its arguments like the
// real one would, then rejects.
Reply not_available(std::string_view name);

}
