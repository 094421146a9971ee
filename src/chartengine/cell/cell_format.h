/// Between the stored records of chart_files.fbs and the engine's own types. Private to the engine.
#pragma once

#include <QByteArray>
#include <span>

#include "chart_files_generated.h"
#include "chartengine/cell/cell_info.h"
#include "chartengine/cell/feature.h"

namespace kestrova {

inline constexpr char kCellFileIdentifier[] = "KCE1";
inline constexpr char kIndexFileIdentifier[] = "KIX1";

/// The root table, or null when the bytes are not a sound file of that kind.
template <typename Root>
const Root* VerifiedRoot(QByteArrayView bytes, const char* identifier) {
    if (bytes.size() >= static_cast<qsizetype>(FLATBUFFERS_MAX_BUFFER_SIZE)) return nullptr;
    flatbuffers::Verifier verifier(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return verifier.VerifyBuffer<Root>(identifier) ? flatbuffers::GetRoot<Root>(bytes.data()) : nullptr;
}

/// A stored vector in place, as elements of the same layout.
template <typename Element, typename Stored>
std::span<const Element> SpanOf(const flatbuffers::Vector<Stored>* vector) {
    static_assert(sizeof(Element) == sizeof(std::remove_pointer_t<Stored>) && alignof(Element) <= 4);
    static_assert(FLATBUFFERS_LITTLEENDIAN);
    return {reinterpret_cast<const Element*>(vector->Data()), vector->size()};
}

template <typename Stored, typename Element>
auto StoreStructs(flatbuffers::FlatBufferBuilder& builder, const std::vector<Element>& elements) {
    static_assert(sizeof(Stored) == sizeof(Element));
    static const Stored kNone;  // The builder must not be handed a null pointer.
    return builder.CreateVectorOfStructs(elements.empty() ? &kNone : reinterpret_cast<const Stored*>(elements.data()),
                                         elements.size());
}

template <typename Element>
std::span<const Element> Slice(std::span<const Element> all, const stored::Range& range) {
    return all.subspan(range.first(), range.count());
}

inline GeoRect ToGeoRect(const stored::Box& box) {
    return {box.west(), box.south(), box.east(), box.north()};
}
inline stored::Box ToStored(const GeoRect& box) {
    return {box.west, box.south, box.east, box.north};
}

CellInfo ReadHeader(const stored::Header& header);
flatbuffers::Offset<stored::Header> StoreHeader(flatbuffers::FlatBufferBuilder& builder, const CellInfo& info);
QByteArray FinishedBytes(const flatbuffers::FlatBufferBuilder& builder);

}  // namespace kestrova
