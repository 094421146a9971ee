/// The one way in to the notice overlay: its data, and the chart's colours that its instructions name.
#pragma once

#include <array>
#include <optional>

#include "aio/aio_workspace.h"
#include "core/colours/palette.h"

namespace kestrova {

class KetrellAIOManager {
public:
    explicit KetrellAIOManager(ChartLibrary library) : provider_(std::move(library)) {}

    KetrellAIOWorkspaceProvider& GetWorkspaceProvider() { return provider_; }

    /// The tokens by chart colour index that the overlay's instructions may name.
    static std::optional<ColourToken> S52ColorToken(int colour_index);
    /// Red, green, blue and alpha, each 0 to 1, of the colour index in the palette; alpha is always 1, and an index
    /// that the palette does not have is black.
    static std::array<float, 4> GetS52Color(const Palette& palette, int colour_index);
    /// The protected official charts of the described kind: only the database of exactly this name.
    static bool IsAVCSDatabase(const QString& name) { return name == kAvcsDatabase; }

    static constexpr char kAvcsDatabase[] = "(S63-GB)";

private:
    KetrellAIOWorkspaceProvider provider_;
};

}  // namespace kestrova
