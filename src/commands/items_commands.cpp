// The item, collection, tab and menu commands: arguments by key, one items
// service body each; the menu changes rebuild the tray menu when they took.
#include "commands/dispatcher.hpp"
#include "services/items/items.hpp"

#include <variant>

namespace corvanta::commands {

// An uploaded file's bytes: base64 text, as the pages send them (a list of
// numbers costs the bridge many times the file's size before any check), or
// that list.
struct UploadedBytes {
    // The alternative held tells the upload command whether the bytes still need decoding. A
    // default-constructed value holds an empty text.
    std::variant<std::string, std::vector<std::uint8_t>> value;
};

}

namespace corvanta::models {

// Lets UploadedBytes be used as a command argument. The specialization has to stand in the
// namespace of the Codec template and ahead of the first use in the command rows below.
template<>
struct Codec<commands::UploadedBytes> {
    // Text is stored undecoded, so bad base64 shows up when the command body runs, not while the
    // arguments are read. For example "AQI=" stays that four-character text, while [1, 2] becomes
    // two bytes at once.
    static ReadStatus read(const nlohmann::json& value, commands::UploadedBytes& out)
    {
        if (value.is_string()) {
            out.value = value.get<std::string>();
            return {};
        }
        // Read into a local first, so a failed read returns its error and leaves `out` as it was.
        std::vector<std::uint8_t> bytes;
        TRY_STATUS(Codec<std::vector<std::uint8_t>>::read(value, bytes));
        out.value = std::move(bytes);
        return {};
    }
};

template<>
struct PageType<commands::UploadedBytes> {
    // Must name the same two forms that the codec above accepts. Neither needs a record of its
    // own, so the PageTypes argument goes unused.
    static std::string name(PageTypes&) { return "string | number[]"; }
};

}

namespace corvanta::commands {

namespace {

using items_service::Items;

// A member of the items service as a command body.
template<auto Member>
auto on(const Items& items)
{
    // Items is const here, so Member has to be a const member function. The closure holds a
    // reference, so the service must outlive the command built from it.
    return [&items](auto&&... args) { return (items.*Member)(std::forward<decltype(args)>(args)...); };
}
using namespace models;
using Text = Arg<std::string>;
using Bytes = std::vector<std::uint8_t>;

// Reads answer null when the body failed (rejected without a connection).
template<typename T>
Result<std::optional<T>> or_null(Result<T> result)
{
    // Must come before the next step, which drops the error: a missing connection stays a
    // rejection, while other failures turn into null.
    if (!result && unavailable(result.error()))
        return std::unexpected(std::move(result).error());
    return result ? std::optional<T>(std::move(*result)) : std::nullopt;
}

// The same for a listing written as JSON text.
template<typename T>
ReplyAs<std::optional<T>> text_or_null(Result<std::string> text)
{
    // Replaces the error with the JSON text for null, which turns the failure into a successful
    // answer. An unavailable error is left in place and goes on to reply_as as an error.
    if (!text && !unavailable(text.error()))
        text = std::string("null");
    return reply_as<std::optional<T>>(std::move(text));
}

// The answer, after a tray rebuild when the change took.
Result<std::string> rebuilt_when_ok(Services& services, Status done)
{
    // Three outcomes: success rebuilds the tray menu and then answers, an unavailable service is
    // passed on as an error, and any other failure goes to answer_text without touching the menu.
    if (done)
        services.tray_menu.rebuild();
    else if (unavailable(done.error()))
        return std::unexpected(std::move(done).error());
    return answer_text(std::move(done));
}

// Gives a missing id the form of a failed service call, so callers handle both on one path.
Status without_item_id(const char* text) { return fail(ErrorKind::Invalid, text); }

std::vector<CommandEntry> collection_commands(Services& services)
{
    const Form sync = Form::Sync;
    // Dereferenced while the table is built, so the items service must exist by then and remain
    // the same object afterwards. The closures below refer to that object directly.
    const Items& items = *services.items;
    return {
        { "get_collections", sync, adapter([&items] { return items.get_collections(); }) },
        { "get_collection", sync, adapter(on<&Items::get_collection>(items), Text { "id" }) },
        { "create_collection", sync, adapter(ok_or_reject(on<&Items::create_collection>(items)), Arg<CreateCollection> { "createCollection" },
            Arg<bool> { "addDefaultMenuTabBoard" }) },
        { "update_collection_by_id", sync, adapter(ok_or_text(on<&Items::update_collection_by_id>(items)), Arg<UpdatedCollectionData> { "updatedCollection" }) },
        { "delete_collection_by_id", sync, adapter(ok_or_text(on<&Items::delete_collection_by_id>(items)), Arg<DeleteByCollectionId> { "deleteCollection" }) },
        { "select_collection_by_id", sync, adapter(ok_or_text([&items](const SelectByCollectionId& select) {
              // Unwraps the record the page sends, since the service takes the bare id.
              return items.select_collection_by_id(select.collection_id);
          }), Arg<SelectByCollectionId> { "selectCollection" }) },
        { "get_active_collection_with_clips", sync, adapter([&items] {
            // The service delivers finished JSON text; the template argument states which record
            // that text holds.
            return text_or_null<models::CollectionWithClips>(items.active_collection_with_clips_json());
        }) },
        // The pages' form of the listing above; read off the main loop, since
        // at thousands of clips it takes a good part of a second.
        { "get_active_collection_clip_rows", Form::Async, adapter([&items] {
            // The one Async row of this group. It reads the items on a worker while Sync commands
            // may be using the same object, so the service call behind it has to allow for that.
            return text_or_null<models::CollectionWithClipRows>(items.active_collection_clip_rows_json());
        }) },
        { "get_active_collection_with_menu_items", sync, adapter([&items] { return or_null(items.get_active_collection_with_menu_items()); }) },
        { "create_tab", sync, adapter(on<&Items::create_tab>(items), Arg<CreateTab> { "tab" }) },
        { "update_tab", sync, adapter(ok_or_text(on<&Items::update_tab>(items)), Arg<UpdatedTabData> { "updatedTab" }) },
        { "update_tabs", sync, adapter(ok_or_text([&items](const std::vector<UpdatedTabData>& tabs) { return items.update_tabs(tabs); }),
            Arg<std::vector<UpdatedTabData>> { "updatedTabs" }) },
        { "delete_tab", sync, adapter(ok_or_text(on<&Items::delete_tab>(items)), Text { "tabId" }) },
    };
}

std::vector<CommandEntry> item_commands(Services& services)
{
    const Form sync = Form::Sync;
    const Items& items = *services.items;
    // Shared by update_items_by_ids and update_menu_items_by_ids, so both rebuild the tray menu
    // after a successful change. `items` is itself a reference, so capturing it by reference binds
    // the service object and stays valid after this function returns.
    auto update_items = [&services, &items](const Texts& ids, const UpdatedItemData& data) {
        return rebuilt_when_ok(services, items.update_items_by_ids(ids, data));
    };
    return {
        { "create_item", sync, adapter(on<&Items::create_item>(items), Arg<CreateItem> { "item" }) },
        { "update_item_by_id", sync, adapter(ok_or_text([&items](const UpdatedItemData& data) {
              // The id travels inside the optional fields of the record, so it is checked before
              // it is dereferenced; without one the service is not called. Unlike
              // update_menu_item_by_id, this command does not rebuild the tray menu.
              return data.item_id ? items.update_item_by_id(*data.item_id, data) : without_item_id("Item ID is required for item update");
          }), Arg<UpdatedItemData> { "updatedItem" }) },
        { "update_items_by_ids", sync, adapter(update_items, Arg<Texts> { "itemIds" }, Arg<UpdatedItemData> { "updatedData" }) },
        { "duplicate_item", sync, adapter(on<&Items::duplicate_item>(items), Text { "itemId" }, Text { "collectionId" }, Text { "tabId" }, Text { "boardId" }) },
        { "delete_item_by_id", sync, adapter(ok_or_text(on<&Items::delete_item_by_id>(items)), Text { "itemId" }, Text { "collectionId" }) },
        { "delete_items_by_ids", sync, adapter(ok_or_text([&items](const Texts& ids, const std::string& collection_id) {
              return items.delete_items_by_ids(ids, collection_id);
          }), Arg<Texts> { "itemIds" }, Text { "collectionId" }) },
        { "add_image_to_item_id", sync, adapter(ok_or_reject([&items](const std::string& id, const std::string& path) { return items.add_image_to_item_id(id, path); }),
            Text { "itemId" }, PathArg { "imagePath" }) },
        { "upload_image_file_to_item_id", sync, adapter(ok_or_reject([&items](const UploadedBytes& buffer, const std::string& type, const std::string& id) -> Status {
              // get_if gives null when the variant holds text. With only two alternatives, the
              // std::get below then finds the string and cannot throw.
              if (const auto* bytes = std::get_if<Bytes>(&buffer.value))
                  return items.upload_image_file_to_item_id(*bytes, type, id);
              // A decoding failure leaves the lambda here, before the service is called, and is
              // handled by ok_or_reject like a failed upload.
              auto decoded = TRY(items_service::decode_uploaded_image(std::get<std::string>(buffer.value)));
              return items.upload_image_file_to_item_id(decoded, type, id);
          }), Arg<UploadedBytes> { "buffer" }, Text { "fileType" }, Text { "itemId" }) },
        { "delete_image_by_item_by_id", sync, adapter(ok_or_text(on<&Items::delete_image_by_item_by_id>(items)), Text { "itemId" }) },
        { "update_item_value_by_history_id", sync, adapter(ok_or_text(on<&Items::update_item_value_by_history_id>(items)), Text { "historyId" }, Text { "itemId" }) },
        { "update_pinned_items_by_ids", sync, adapter(ok_or_text([&items](const Texts& ids, bool pinned) { return items.update_pinned_items_by_ids(ids, pinned); }),
            Arg<Texts> { "itemIds" }, Arg<bool> { "isPinned" }) },
        { "move_pinned_clip_item_up_down", sync, adapter(ok_or_text([&items](const std::string& id, OptBool up, OptBool down) {
              // Missing flags become false, as in the history's move_pinned_item_up_down.
              return items.move_pinned_clip_item_up_down(id, up.value_or(false), down.value_or(false));
          }), Text { "itemId" }, Arg<OptBool> { "moveUp" }, Arg<OptBool> { "moveDown" }) },
        { "unpin_all_items_clips", sync, adapter(ok_or_text(on<&Items::unpin_all_items_clips>(items))) },
        { "update_moved_clips_in_collection", sync, adapter(ok_or_text([&items](const std::vector<UpdatedOnMoveClipData>& moves) {
              return items.update_moved_clips_in_collection(moves);
          }), Arg<std::vector<UpdatedOnMoveClipData>> { "updatedMoveClips" }) },
        { "update_menu_items_by_ids", sync, adapter(update_items, Arg<Texts> { "itemIds" }, Arg<UpdatedItemData> { "updatedData" }) },
    };
}

// These changes show in the tray menu, so each rebuilds it on success and before its answer is
// returned. The first two rows answer with the service's own result and call rebuild themselves;
// the others have only a Status and leave it to rebuilt_when_ok.
std::vector<CommandEntry> menu_commands(Services& services)
{
    const Form sync = Form::Sync;
    const Items& items = *services.items;
    return {
        { "link_clip_to_menu_item", sync, adapter([&services, &items](const CreateItem& item, const std::string& clip_id) {
              auto answer = items.link_clip_to_menu_item(item, clip_id);
              // A failed link leaves the menu alone, and its error is returned below.
              if (answer)
                  services.tray_menu.rebuild();
              return answer;
          }, Arg<CreateItem> { "item" }, Text { "clipId" }) },
        { "duplicate_menu_item", sync, adapter([&services, &items](const std::string& id, const OptText& parent, std::int32_t order,
                                                   const std::string& collection_id) {
              // A missing parentId is handed on as an empty optional rather than an empty text,
              // while orderNumber has no default here.
              auto copied = items.duplicate_menu_item(id, parent, order, collection_id);
              if (copied)
                  services.tray_menu.rebuild();
              return copied;
          }, Text { "itemId" }, Arg<OptText> { "parentId" }, Arg<std::int32_t> { "orderNumber" }, Text { "collectionId" }) },
        { "update_menu_item_by_id", sync, adapter([&services, &items](const UpdatedItemData& data) {
              // The refusal also goes through rebuilt_when_ok, whose failure branch skips the
              // rebuild, so a missing id is answered in the same form as a failed update.
              if (!data.item_id)
                  return rebuilt_when_ok(services, without_item_id("Item ID is required for menu item update"));
              // Makes the same service call as update_item_by_id; what differs is the tray
              // rebuild.
              return rebuilt_when_ok(services, items.update_item_by_id(*data.item_id, data));
          }, Arg<UpdatedItemData> { "updatedItem" }) },
        { "delete_menu_item_by_id", sync, adapter([&services, &items](const std::string& id, const std::string& collection_id) {
              return rebuilt_when_ok(services, items.delete_menu_item_by_id(id, collection_id));
          }, Text { "itemId" }, Text { "collectionId" }) },
        { "delete_menu_items_by_ids", sync, adapter([&services, &items](const Texts& ids, const std::string& collection_id) {
              return rebuilt_when_ok(services, items.delete_menu_items_by_ids(ids, collection_id));
          }, Arg<Texts> { "itemIds" }, Text { "collectionId" }) },
        { "update_moved_menu_items_in_collection", sync, adapter([&services, &items](const std::vector<UpdatedOnMoveMenuData>& moves) {
              return rebuilt_when_ok(services, items.update_moved_menu_items_in_collection(moves));
          }, Arg<std::vector<UpdatedOnMoveMenuData>> { "updatedMoveMenuItems" }) },
    };
}

}

void add_item_commands(std::vector<CommandEntry>& table, Services& services)
{
    // Calls each group once and moves its rows into the shared table. A name used in two groups,
    // or already in another family, is caught by the Dispatcher constructor.
    for (auto* group : { collection_commands, item_commands, menu_commands })
        for (auto& entry : group(services))
            table.push_back(std::move(entry));
}

}
