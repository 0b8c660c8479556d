#include "services/history/page_anchors.hpp"

namespace corvanta::history_service {

std::optional<PageAnchor> PageAnchors::nearest(std::int64_t stamp, std::int64_t offset) const
{
    std::lock_guard lock(m_mutex);
    if (m_stamp != stamp)
        return std::nullopt;
    auto after = m_anchors.upper_bound(offset);
    if (after == m_anchors.begin())
        return std::nullopt;
    auto at = std::prev(after);
    return PageAnchor { at->first, at->second };
}

void PageAnchors::remember(std::int64_t stamp, const PageAnchor& anchor)
{
    std::lock_guard lock(m_mutex);
    if (m_stamp != stamp || m_anchors.size() >= max_anchors) {
        m_anchors.clear();
        m_stamp = stamp;
    }
    m_anchors[anchor.position] = anchor.key;
}

PageAnchors& page_anchors()
{
    static PageAnchors anchors;
    return anchors;
}

}
