/*
 * Fills records from result rows, matching columns by order and not by name. build_fields walks a
 * field table and sends each stored field through read_column, which picks the read by column kind
 * and wraps the value for the field's setter. The partial rows are read at fixed positions
 * instead, so their queries must keep the same column order.
 */
#include "db/row_records.hpp"

#include "support/result.hpp"

namespace corvanta::db {

namespace {

template<typename T>
Decoded<models::ColumnValue> read_as(const Row& row, int position, bool optional)
{
    if (!optional)
        return models::ColumnValue(TRY(row.read<T>(position)));
    auto value = TRY(row.read<std::optional<T>>(position));
    // An absent value becomes monostate, so the setter is still called and learns that the column
    // was NULL.
    return value ? models::ColumnValue(std::move(*value)) : models::ColumnValue(std::monostate{});
}

Decoded<models::ColumnValue> read_column(const Row& row, int position, const models::FieldDescriptor& field)
{
    switch (field.kind) {
    case models::ColumnKind::Text: return read_as<std::string>(row, position, !field.required);
    case models::ColumnKind::Bool: return read_as<bool>(row, position, !field.required);
    case models::ColumnKind::Int32: return read_as<std::int32_t>(row, position, !field.required);
    case models::ColumnKind::Int64: return read_as<std::int64_t>(row, position, !field.required);
    case models::ColumnKind::DateTime: return read_as<schema::Timestamp>(row, position, !field.required);
    case models::ColumnKind::Bytes: {
        // Blobs are read as optional; a required blob column does not exist.
        auto bytes = TRY(row.read<std::optional<schema::Blob>>(position));
        // Row has no plain Blob read, so the NULL check that present makes for the other kinds is
        // done here.
        if (!bytes && !!field.required)
            return std::unexpected(null_in_required_column());
        return bytes ? models::ColumnValue(std::move(*bytes)) : models::ColumnValue(std::monostate{});
    }
    case models::ColumnKind::None: break;
    }
    return models::ColumnValue(std::monostate{});
}

}

Decoded<void> build_fields(const Row& row, const models::RecordSchemaView& schema, void* record)
{
    int position = 0;
    for (const auto& field : schema.fields) {
        // A field without a column uses up no position: if the second of three fields has none,
        // the third is read from position 1.
        if (field.column.empty())
            continue;
        field.set(record, TRY(read_column(row, position++, field)));
    }
    return {};
}

Decoded<models::ClipboardHistoryWithLinkMetadata> build_history_with_link_metadata_row(const Row& row)
{
    models::ClipboardHistoryWithLinkMetadata entry;
    // Each builder counts from 0 within its own range, so the first link field is column 34. Both
    // numbers have to change together if the history part gains a column.
    entry.history = TRY(build_history_row(row.until(34)));
    auto link = build_link_metadata_row(row.from(34));
    if (link)
        entry.link_metadata = std::move(*link);
    else if (link.error().kind != RowDecodeError::Kind::NullInRequiredColumn)
        return std::unexpected(std::move(link).error());
    return entry;
}

Decoded<HistoryTrimRow> build_history_trim_row(const Row& row)
{
    return HistoryTrimRow{TRY(row.read<std::string>(0)), TRY(row.read<std::optional<bool>>(1)),
        TRY(row.read<std::optional<std::string>>(2))};
}

Decoded<ItemPinState> build_item_pin_state_row(const Row& row)
{
    return ItemPinState{TRY(row.read<std::string>(0)), TRY(row.read<std::optional<bool>>(1)),
        TRY(row.read<std::optional<std::int32_t>>(2))};
}

Decoded<ItemImageInfo> build_item_image_info_row(const Row& row)
{
    return ItemImageInfo{TRY(row.read<std::optional<bool>>(0)), TRY(row.read<std::optional<std::string>>(1))};
}

Decoded<MenuEntryPosition> build_menu_entry_position_row(const Row& row)
{
    return MenuEntryPosition{TRY(row.read<std::optional<std::string>>(0)), TRY(row.read<std::int32_t>(1))};
}

}
