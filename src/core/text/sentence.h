/// Framing of NMEA 0183 sentences: the checksum and the ^hh escapes of text fields.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

namespace kestrova {

/// Exclusive-or of `body`: the characters between the "$" or "!" and the "*".
std::uint8_t SentenceChecksum(QByteArrayView body);

/// Completes "$..." or "!..." with "*hh", CR and LF. An empty text stays empty.
[[nodiscard]] QByteArray AppendNmeaChecksum(QByteArray sentence);

enum class ExistingEscapes {
    kNone,  ///< Plain text: every "^" is an ordinary character.
    kKeep,  ///< The text came in a sentence: its ^hh sequences are escapes already.
};

/// Makes `text` safe inside one field: reserved characters and all but printable ASCII become ^hh.
QByteArray EscapeSentenceText(QByteArrayView text, ExistingEscapes existing = ExistingEscapes::kNone);

/// At most `length` characters from the start of an escaped text, never ending inside an escape.
QByteArray CutSentenceText(const QByteArray& escaped, qsizetype length);

}  // namespace kestrova
