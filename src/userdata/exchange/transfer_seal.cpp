/*
 * Puts a keyed tag on a zip archive and later checks it. Sealing and checking build their message
 * through the same SealedMessage and hash it with Hmac, so a change to that layout makes archives
 * sealed earlier fail the check. The receiver member is added before the tag is computed and is
 * covered by it, while the seal member stays out of its own message. Acknowledgement tags use the
 * same hash and key under another first line.
 */
#include "userdata/exchange/transfer_seal.h"

#include <algorithm>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "platform/zip_archive.h"

namespace kestrova {
namespace {

// Each kind of message names itself first, so that a tag made for one can never pass for another.
constexpr char kArchivePurpose[] = "kestrova transfer archive\n";
constexpr char kAcknowledgementPurpose[] = "kestrova route acknowledgement\n";
// SHA-256 gives 32 bytes and toHex writes two digits for each, hence 64.
constexpr qsizetype kTagDigits = 64;

// Gives lower-case hexadecimal, or an empty array when the hash fails; TagsMatch refuses an empty
// tag, so a failure cannot count as a match.
QByteArray Hmac(const QByteArray& key, const QByteArray& message) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    const unsigned char* made = HMAC(EVP_sha256(), key.constData(), static_cast<int>(key.size()),
                                     reinterpret_cast<const unsigned char*>(message.constData()),
                                     static_cast<std::size_t>(message.size()), digest, &length);
    if (made == nullptr) return {};
    return QByteArray(reinterpret_cast<const char*>(digest), static_cast<qsizetype>(length)).toHex();
}

bool IsSeal(const ZipMember& member) {
    return member.name.compare(kTransferSealName, Qt::CaseInsensitive) == 0;
}

bool IsReceiver(const ZipMember& member) {
    return member.name.compare(kTransferReceiverName, Qt::CaseInsensitive) == 0;
}

/// The sequence, the sender and every member but the seal, by name, each with its length: nothing can be moved from
/// one to another.
QByteArray SealedMessage(std::vector<ZipMember> members, const TransferSeal& seal) {
    std::erase_if(members, IsSeal);
    // Sorting by name makes the tag independent of the order in which the zip holds its members.
    std::ranges::sort(members, [](const ZipMember& a, const ZipMember& b) { return a.name < b.name; });
    QByteArray message = kArchivePurpose;
    message += QByteArray::number(seal.sequence) + '\n' + seal.sender.toLatin1() + '\n';
    // A member "a" holding "xyz" adds "a", a line feed, "3", a line feed and "xyz".
    for (const ZipMember& member : members)
        message += member.name.toUtf8() + '\n' + QByteArray::number(member.content.size()) + '\n' + member.content;
    return message;
}

/// "<sequence>,<sender>,<tag>", with a line end.
std::optional<std::pair<TransferSeal, QByteArray>> ParseSeal(const QByteArray& content) {
    const QList<QByteArray> fields = content.trimmed().split(',');
    if (fields.size() != 3 || fields[2].size() != kTagDigits) return std::nullopt;
    bool number = false;
    const std::uint64_t sequence = fields[0].toULongLong(&number);
    if (!number) return std::nullopt;
    // The tag is lowered because Hmac writes lower case and the comparison is byte by byte. The
    // receiver stays empty here, since it is no part of the seal's text.
    return std::pair{TransferSeal{.sequence = sequence, .sender = QString::fromLatin1(fields[1]), .receiver = {}},
                     fields[2].toLower()};
}

}  // namespace

bool SealTransferArchive(const QString& zip_path, const QByteArray& key, const TransferSeal& seal) {
    std::optional<std::vector<ZipMember>> members = ReadZip(zip_path, {"*"});
    if (!members || key.isEmpty()) return false;
    // The old receiver goes as well: a second one beside the new would fail the check, and a seal
    // without a receiver must not inherit one.
    std::erase_if(*members, [](const ZipMember& member) { return IsSeal(member) || IsReceiver(member); });
    if (!seal.receiver.isEmpty()) members->push_back({kTransferReceiverName, seal.receiver.toLatin1() + "\r\n"});
    const QByteArray tag = Hmac(key, SealedMessage(*members, seal));
    if (tag.isEmpty()) return false;
    members->push_back(
        {kTransferSealName, QByteArray::number(seal.sequence) + ',' + seal.sender.toLatin1() + ',' + tag + "\r\n"});
    return SaveZip(zip_path, *members);
}

SealVerdict CheckTransferSeal(const QString& zip_path, const QByteArray& key) {
    const std::optional<std::vector<ZipMember>> members = ReadZip(zip_path, {"*"});
    if (!members) return {.check = SealCheck::kUnreadable, .seal = {}, .tag = {}};
    const auto seals = std::ranges::count_if(*members, IsSeal);
    if (seals == 0) return {.check = SealCheck::kUnsealed, .seal = {}, .tag = {}};
    const auto seal = ParseSeal(std::ranges::find_if(*members, IsSeal)->content);
    // SealedMessage drops every seal member, so a surplus seal would not alter the tag and has to
    // be refused by count.
    if (seals > 1 || !seal || key.isEmpty()) return {.check = SealCheck::kWrongSeal, .seal = {}, .tag = {}};
    // Sequence and sender come from the seal itself, so altering either one there changes the
    // expected tag.
    const QByteArray expected = Hmac(key, SealedMessage(*members, seal->first));
    const bool sound = !expected.isEmpty() && TagsMatch(expected, seal->second);
    if (!sound) return {.check = SealCheck::kWrongSeal, .seal = seal->first};
    // Two receivers would let a reader pick the one that suits it.
    if (std::ranges::count_if(*members, IsReceiver) > 1) return {.check = SealCheck::kWrongSeal, .seal = seal->first};
    SealVerdict verdict{.check = SealCheck::kSound, .seal = seal->first, .tag = seal->second};
    // Read only after the tag has matched; without such a member the receiver stays empty.
    if (const auto receiver = std::ranges::find_if(*members, IsReceiver); receiver != members->end())
        verdict.seal.receiver = QString::fromLatin1(receiver->content.trimmed());
    return verdict;
}

QByteArray AcknowledgementTag(const QByteArray& key, const TransferSeal& seal, std::int32_t route_id) {
    QByteArray message = kAcknowledgementPurpose;
    // The line feeds keep the numbers apart: sequence 12 with route 3 and sequence 1 with route 23
    // would otherwise both read "123".
    message += seal.sender.toLatin1() + '\n' + QByteArray::number(seal.sequence) + '\n' + QByteArray::number(route_id);
    return Hmac(key, message);
}

bool AcknowledgementTagMatches(const QByteArray& key, const TransferSeal& seal, std::int32_t route_id,
                               const QByteArray& tag) {
    return !key.isEmpty() && TagsMatch(AcknowledgementTag(key, seal, route_id), tag.toLower());
}

bool TagsMatch(const QByteArray& left, const QByteArray& right) {
    if (left.size() != right.size() || left.isEmpty()) return false;
    return CRYPTO_memcmp(left.constData(), right.constData(), static_cast<std::size_t>(left.size())) == 0;
}

}  // namespace kestrova
