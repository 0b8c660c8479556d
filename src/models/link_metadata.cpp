/*
 * Ties each member of a link metadata row to its JSON key through one field table, which the
 * generic record code uses in place of hand-written conversions.
 */
#include "models/link_metadata.hpp"

#include "models/record_fields.hpp"

namespace corvanta::models {

using L = LinkMetadata;

// The order matters as well as the keys: read_record matches an array's elements to the fields by
// position.
CORVANTA_DEFINE_SCHEMA(LinkMetadata, "LinkMetadata",
    CORVANTA_COLUMN(L, metadata_id, "metadataId"),
    CORVANTA_COLUMN(L, history_id, "historyId"),
    CORVANTA_COLUMN(L, item_id, "itemId"),
    CORVANTA_COLUMN(L, link_url, "linkUrl"),
    CORVANTA_COLUMN(L, link_title, "linkTitle"),
    CORVANTA_COLUMN(L, link_description, "linkDescription"),
    CORVANTA_COLUMN(L, link_image, "linkImage"),
    CORVANTA_COLUMN(L, link_domain, "linkDomain"),
    CORVANTA_COLUMN(L, link_favicon, "linkFavicon"),
    CORVANTA_COLUMN(L, link_track_artist, "linkTrackArtist"),
    CORVANTA_COLUMN(L, link_track_title, "linkTrackTitle"),
    CORVANTA_COLUMN(L, link_track_album, "linkTrackAlbum"),
    CORVANTA_COLUMN(L, link_track_year, "linkTrackYear"),
    CORVANTA_COLUMN(L, link_is_track, "linkIsTrack"))

}
