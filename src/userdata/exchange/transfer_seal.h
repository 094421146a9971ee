/// The seal that two consoles sharing a replication key put on each transfer archive: an HMAC-SHA-256 over the
/// archive's members, the sending console's address and a sequence number that grows with every archive. It is a
/// member of its own ("grivlv.sig"), so that a console without a key reads a sealed archive as it reads any other. The
/// console that the archive is meant for is named in a member of its own too ("grivlv.to"), which the seal covers as it
/// covers the routes: a console that knows nothing of it still finds the seal sound.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace kestrova {

inline constexpr char kTransferSealName[] = "grivlv.sig";
inline constexpr char kTransferReceiverName[] = "grivlv.to";

struct TransferSeal {
    std::uint64_t sequence = 0;
    QString sender;    ///< The sending console's own address, dotted decimal.
    QString receiver;  ///< The console it is meant for, dotted decimal; empty in an archive of an older console.
};

enum class SealCheck {
    kSound,
    kUnreadable,  ///< The archive itself cannot be read.
    kUnsealed,
    kWrongSeal,  ///< Made with another key, or the archive changed since.
};

struct SealVerdict {
    SealCheck check = SealCheck::kUnsealed;
    TransferSeal seal;  ///< What the seal says; to be trusted only when it is sound.
    QByteArray tag;     ///< The seal's 64 hexadecimal digits, which stand for all that it covers.
};

/// Seals the archive in place, replacing any seal it had. False when it cannot be read or written again.
[[nodiscard]] bool SealTransferArchive(const QString& zip_path, const QByteArray& key, const TransferSeal& seal);

/// Whether the archive's seal was made with `key` over what the archive holds now.
SealVerdict CheckTransferSeal(const QString& zip_path, const QByteArray& key);

/// What an acknowledgement of a route of the sealed archive carries after the route id, so that only a console that
/// has the key can acknowledge: 64 hexadecimal digits.
QByteArray AcknowledgementTag(const QByteArray& key, const TransferSeal& seal, std::int32_t route_id);

/// Whether an acknowledgement's tag, in either letter case, is the one that `key` gives for that route of the seal.
bool AcknowledgementTagMatches(const QByteArray& key, const TransferSeal& seal, std::int32_t route_id,
                               const QByteArray& tag);

/// Compares two tags in a time that does not depend on where they differ.
bool TagsMatch(const QByteArray& left, const QByteArray& right);

}  // namespace kestrova
