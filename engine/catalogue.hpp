#pragma once

#include "engine/cell.hpp"
#include "engine/placement.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace doublonix {

/// Index of a distinct placement (shape and cells) in the catalogue.
using PlacementId = std::uint16_t;

/// The constant set of placements from which every new piece is drawn.
///
/// There is one list for each cell 0 to 98 (cell 99 has none: the placements that cover it stand in the
/// lists of their other cells). The list of cell N holds every placement of every shape that covers N and
/// lies inside the board, once for each of the eight turns and mirror images of the shape that give it:
/// so a placement of the X-shaped piece, whose eight transforms coincide, stands eight times in each
/// list of its cells, and every shape carries the same weight. A draw takes a list, then any entry of it
/// with the same chance.
///
/// Each list is held as small integers into one table of distinct placements, so the whole catalogue
/// (31,024 entries) takes a few tens of kilobytes.
class Catalogue {
public:
    static constexpr int kListCount = 99;
    static constexpr std::size_t kEntryTotal = 31024;

    /// Builds the catalogue from the shapes and the placement rule; throws std::logic_error if the
    /// result does not have the known totals (a fault in the rule or the shapes, never in play).
    static Catalogue build();
    /// The catalogue every game uses, built on first use.
    static const Catalogue& standard();

    /// Precondition: 0 <= cell < kListCount.
    std::span<const PlacementId> list(int cell) const
    {
        return {entries_.data() + listStart_[cell], entries_.data() + listStart_[cell + 1]};
    }
    /// A fresh (age 'P') placement.
    const Placement& placement(PlacementId id) const { return placements_[id]; }
    /// The five cells of a placement as a mask, so that the spawn step tests them against the occupied
    /// cells in two word operations.
    const CellMask& cellsOf(PlacementId id) const { return cellMasks_[id]; }
    std::size_t placementCount() const { return placements_.size(); }
    std::size_t entryCount() const { return entries_.size(); }
    /// Bytes held by the catalogue, its own object included.
    std::size_t memoryBytes() const;

private:
    Catalogue() = default;

    std::vector<Placement> placements_;
    std::vector<CellMask> cellMasks_;  ///< by placement, as placements_
    std::array<std::uint32_t, kListCount + 1> listStart_{};
    std::vector<PlacementId> entries_;
};

/// The twelve shape letters, each with one orientation as it stands at the top-left corner of the board.
struct ShapeDefinition {
    char letter;
    std::array<std::uint8_t, 5> cells;
};
extern const std::array<ShapeDefinition, 12> kShapes;

}  // namespace doublonix
