/// The skin pack "osv2.dat": one file of named pictures from which the conning and autopilot panels take their
/// backgrounds and outlines, and the outline cut from such a picture.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRegion>
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

namespace kestrova {

inline constexpr std::uint32_t kSkinPackSignature = 161075;
inline constexpr char kSkinPackName[] = "osv2.dat";

/// The numbers are those that other tools know these failures by.
enum class PackResult : int {
    kOk = 0,
    kCannotOpen = 2,  ///< No pack name, or no such file.
    kNoTarget = 6,
    kBadSignature = 13,
    kNoMember = 1814,  ///< No member name, no member of that name, or no room for it.
};

/// Member names are stored scrambled; the tool that writes packs and the reader share this one.
QByteArray ScramblePackName(QByteArray name);

/// The data of the first member of exactly that name (letter case counts).
PackResult ReadPackMember(const QString& pack, const QString& member, QByteArray& data);
/// Loads the member, a Windows bitmap, into `bitmap`; on any failure the bitmap is left as it was.
PackResult LoadBitmapFromPack(QImage* bitmap, const QString& pack, const QString& member);

/// A pack of these members, in this order.
QByteArray BuildSkinPack(const std::vector<std::pair<QString, QByteArray>>& members);

/// What of the picture is not the transparent colour: a pixel whose red, green and blue each lie within 10
/// of it is transparent. Made of one rectangle per run of opaque pixels in a row.
QRegion ShapeFromSkin(const QImage& skin, QColor transparent = Qt::white);

}  // namespace kestrova
