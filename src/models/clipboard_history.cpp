/*
 * Builds the field tables of the history records and writes the element of the history lists in
 * its own key order. The column list is included once per table with HISTORY_COLUMN defined
 * differently each time, so all uses share one order. The list writer relies on this: it looks up
 * a column's place by name and uses that number as an index into the schema's fields.
 */
#include "models/clipboard_history.hpp"

#include "models/record_fields.hpp"

#include <algorithm>

namespace corvanta::models {

using H = ClipboardHistory;
using U = UpdatedHistoryData;

const RecordSchemaView& RecordSchema<ClipboardHistory>::view()
{
    static constexpr FieldDescriptor fields[] = {
#define HISTORY_COLUMN(column, key, type, update) CORVANTA_COLUMN(H, column, key),
#include "models/history_columns.def"
#undef HISTORY_COLUMN
    };
    static const RecordSchemaView schema { "ClipboardHistory", fields };
    return schema;
}

const RecordSchemaView& RecordSchema<UpdatedHistoryData>::view()
{
    // Columns without an update position expand to nothing; the others carry their position along,
    // and in_field_order takes it from there.
    static constexpr auto fields = in_field_order(std::to_array<PlacedField>({
#define HISTORY_COLUMN(column, key, type, update) CORVANTA_IF_PLACED(update, { update, CORVANTA_COLUMN(U, column, key) },)
#include "models/history_columns.def"
#undef HISTORY_COLUMN
    }));
    static const RecordSchemaView schema { "UpdatedHistoryData", fields };
    return schema;
}

namespace {

// A column's place in the table.
constexpr std::size_t place_of(std::string_view column)
{
    constexpr std::string_view columns[] = {
#define HISTORY_COLUMN(column, key, type, update) #column,
#include "models/history_columns.def"
#undef HISTORY_COLUMN
    };
    for (std::size_t index = 0; index < std::size(columns); ++index)
        if (columns[index] == column)
            return index;
    // The callers initialise constexpr values, so reaching this throw stops the build: a renamed
    // column shows up at compile time.
    throw "no such history column";
}

}

void Codec<ClipboardHistoryWithLinkMetadata>::write(JsonWriter& writer, const ClipboardHistoryWithLinkMetadata& entry)
{
    // The identifier and the two options texts, every other column up to the
    // time stamps (title to pinnedOrderNumber), the link metadata, then the
    // four time stamps.
    static constexpr std::size_t leading[] = { place_of("history_id"), place_of("history_options"), place_of("copied_from_app") };
    // `end_stamps` is one past the last stamp. The range holds just the time stamps only while
    // those columns stand next to each other in the list.
    static constexpr std::size_t first_stamp = place_of("created_at"), end_stamps = place_of("updated_date") + 1;
    auto fields = schema_of<ClipboardHistory>().fields;
    auto write_field = [&](std::size_t index) {
        writer.key(fields[index].key);
        fields[index].write(&entry.history, writer);
    };
    // Leaves out the leading and time stamp columns, which have their own loops, so no key is
    // written twice.
    auto in_middle = [](std::size_t index) {
        return std::ranges::find(leading, index) == std::end(leading) && (index < first_stamp || index >= end_stamps);
    };
    writer.begin_object();
    for (std::size_t index : leading)
        write_field(index);
    for (std::size_t index = 0; index < fields.size(); ++index)
        if (in_middle(index))
            write_field(index);
    writer.key("linkMetadata");
    Codec<std::optional<LinkMetadata>>::write(writer, entry.link_metadata);
    for (std::size_t index = first_stamp; index < end_stamps; ++index)
        write_field(index);
    writer.end_object();
}

// Composes the type as an intersection of the two parts' own names, matching the extra key that
// write() adds.
std::string PageType<ClipboardHistoryWithLinkMetadata>::name(PageTypes& types)
{
    return PageType<ClipboardHistory>::name(types) + " & { linkMetadata: " + PageType<std::optional<LinkMetadata>>::name(types) + " }";
}

}
