#include "engine/catalogue.hpp"

#include "engine/cell.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace doublonix {

// Cells are numbered ten to a row, so 12 is row 1, column 2. Any turn or mirror image of a shape
// would serve equally well here, since all eight are generated from it.
const std::array<ShapeDefinition, 12> kShapes{{
    {'A', {1, 10, 11, 12, 21}},   // X
    {'B', {0, 10, 11, 12, 21}},   // F
    {'C', {0, 1, 10, 11, 20}},    // P
    {'D', {0, 10, 11, 12, 22}},   // Z
    {'E', {0, 10, 20, 21, 22}},   // V
    {'H', {0, 10, 20, 21, 30}},   // Y
    {'L', {0, 1, 2, 3, 13}},      // L
    {'P', {0, 2, 10, 11, 12}},    // U
    {'R', {0, 1, 2, 3, 4}},       // I
    {'S', {0, 1, 11, 12, 13}},    // N
    {'T', {0, 10, 11, 12, 20}},   // T
    {'W', {0, 1, 11, 12, 22}},    // W
}};

namespace {

struct Square {
    int row;
    int column;
    // The default comparison takes members in the order declared, row before column, which is
    // reading order. The sorting of squares and of whole patterns depends on it.
    friend auto operator<=>(const Square&, const Square&) = default;
};
using Pattern = std::array<Square, 5>;

/// Sorts the few items of `items` (a pattern's squares, a shape's transforms) once, as the catalogue is
/// built: by insertion, which a WebAssembly module holds in far fewer bytes than the library's sort.
template <typename Items>
void sortFew(Items& items)
{
    for (auto next = items.begin(); next != items.end(); ++next)
        std::rotate(std::upper_bound(items.begin(), next, *next), next, std::next(next));
}

/// Moves a pattern so that its top row and left column are 0, with its squares in reading order.
Pattern normalised(Pattern pattern)
{
    int top = pattern[0].row;
    int left = pattern[0].column;
    for (const Square& square : pattern) {
        top = std::min(top, square.row);
        left = std::min(left, square.column);
    }
    for (Square& square : pattern) square = {square.row - top, square.column - left};
    sortFew(pattern);
    return pattern;
}

/// The eight turns and mirror images of a shape, normalised; coinciding ones are all kept.
std::array<Pattern, 8> transformsOf(const ShapeDefinition& shape)
{
    Pattern base;
    for (std::size_t k = 0; k < base.size(); ++k) base[k] = {rowOf(shape.cells[k]), columnOf(shape.cells[k])};
    std::array<Pattern, 8> transforms;
    for (int mirror = 0; mirror < 2; ++mirror) {
        Pattern turned = base;
        if (mirror)
            for (Square& square : turned) square.column = -square.column;
        for (int quarter = 0; quarter < 4; ++quarter) {
            transforms[4 * mirror + quarter] = normalised(turned);
            // A quarter turn sends (row, column) to (column, -row): (0, 1) becomes (1, 0), then
            // (0, -1), then (-1, 0). Negative values do no harm, as normalised() shifts its own
            // copy back to 0.
            for (Square& square : turned) square = {square.column, -square.row};
        }
    }
    return transforms;
}

/// A placement and the number of transforms of its shape that give it (its copies in each list).
struct WeightedPlacement {
    Placement placement;
    int copies;
};

/// Every placement that lies inside the board, each distinct one once with its weight.
std::vector<WeightedPlacement> allPlacements()
{
    std::vector<WeightedPlacement> result;
    for (const ShapeDefinition& shape : kShapes) {
        std::array<Pattern, 8> transforms = transformsOf(shape);
        sortFew(transforms);
        for (auto first = transforms.begin(); first != transforms.end();) {
            const auto last = std::upper_bound(first, transforms.end(), *first);
            const Pattern& pattern = *first;
            const int copies = static_cast<int>(last - first);
            int height = 0;
            int width = 0;
            for (const Square& square : pattern) {
                height = std::max(height, square.row + 1);
                width = std::max(width, square.column + 1);
            }
            for (int top = 0; top + height <= kBoardSide; ++top)
                for (int left = 0; left + width <= kBoardSide; ++left) {
                    Placement placement;
                    placement.shape = shape.letter;
                    for (std::size_t k = 0; k < pattern.size(); ++k)
                        placement.cells[k] = static_cast<std::uint8_t>(
                            (top + pattern[k].row) * kBoardSide + left + pattern[k].column);
                    // Reading order of a normalised pattern is ascending order of cell indexes.
                    result.push_back({placement, copies});
                }
            first = last;
        }
    }
    return result;
}

}  // namespace

Catalogue Catalogue::build()
{
    const std::vector<WeightedPlacement> weighted = allPlacements();

    Catalogue catalogue;
    catalogue.placements_.reserve(weighted.size());
    catalogue.cellMasks_.reserve(weighted.size());
    std::array<std::uint32_t, kListCount + 1> sizes{};
    // The first pass only counts, so that each list's place is known before it is filled. A cell
    // numbered kListCount or more still enters the mask but has no list.
    for (const WeightedPlacement& item : weighted) {
        catalogue.placements_.push_back(item.placement);
        CellMask& cellMask = catalogue.cellMasks_.emplace_back();
        for (std::uint8_t cell : item.placement.cells) {
            cellMask.set(cell);
            if (cell < kListCount) sizes[cell] += static_cast<std::uint32_t>(item.copies);
        }
    }

    // Each list starts where the one before it ends: sizes 3, 5 and 2 give starts 0, 3 and 8. The
    // extra last start holds the total, so every list ends at the start of the next.
    std::uint32_t total = 0;
    for (int cell = 0; cell < kListCount; ++cell) {
        catalogue.listStart_[cell] = total;
        total += sizes[cell];
    }
    catalogue.listStart_[kListCount] = total;
    // A change to the shapes, the board or the weights that alters the total stops here until
    // kEntryTotal agrees.
    if (total != kEntryTotal)
        throw std::logic_error("placement catalogue has " + std::to_string(total) + " entries, expected " +
                               std::to_string(kEntryTotal));
    // An id is an index into placements_, so the count is checked before any index is narrowed to
    // PlacementId.
    if (weighted.size() > 0xFFFF) throw std::logic_error("placement catalogue has too many placements");

    catalogue.entries_.resize(total);
    // These are write positions, one per list. The second pass must apply the same cell test and
    // weights as the first, or a list would run into its neighbour. Ids rise within each list,
    // with copies side by side.
    std::array<std::uint32_t, kListCount> next{};
    std::copy_n(catalogue.listStart_.begin(), kListCount, next.begin());
    for (std::size_t id = 0; id < weighted.size(); ++id)
        for (std::uint8_t cell : weighted[id].placement.cells)
            if (cell < kListCount)
                for (int copy = 0; copy < weighted[id].copies; ++copy)
                    catalogue.entries_[next[cell]++] = static_cast<PlacementId>(id);
    return catalogue;
}

const Catalogue& Catalogue::standard()
{
    // Built on the first call, and only once even if threads race for it. If build() throws, the
    // next call tries again.
    static const Catalogue catalogue = build();
    return catalogue;
}

std::size_t Catalogue::memoryBytes() const
{
    // Capacity is counted rather than size, because reserved storage takes up memory even when
    // unused.
    return sizeof(*this) + placements_.capacity() * sizeof(Placement) + cellMasks_.capacity() * sizeof(CellMask) +
           entries_.capacity() * sizeof(PlacementId);
}

}  // namespace doublonix
