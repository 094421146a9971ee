/// The demo notices to mariners: an overlay of temporary and preliminary notices over the demo chart. Not for
/// navigation.
#pragma once

#include <QString>

namespace kestrova {

/// The overlay's one cell. Its notices name the demo chart's cells that they affect.
inline constexpr char kNoticeCell[] = "ZZ9NOTE1";

/// Writes it as an unencrypted S-57 exchange set into the folder: the cell, and beside it the notices' texts
/// (Windows-1252) and pictures (TIFF).
[[nodiscard]] bool WriteNoticeSet(const QString& root);

}  // namespace kestrova
