/// The character sinks that element classes print into: an abstract one and the growable text in memory.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace kestrova {

/// Where a printed document goes. A NUL ends what PutString takes, so the printed text never holds one.
class xmlBBuffer {
public:
    virtual ~xmlBBuffer() = default;

    void NewLine() { PutChar('\n'); }
    virtual void PutChar(char c) = 0;
    virtual void PutString(std::string_view text) = 0;

    /// Twenty decimals, trailing zeros dropped down to one: 2 is "2.0", 0.1 "0.10000000000000000555". A value that
    /// twenty decimals cannot tell from its neighbours (below about 1e-4) gets as many decimals as it needs.
    void PutDouble(double value);
};

/// Printed text in memory; always NUL-terminated once anything was written.
class xmlBStringBuffer final : public xmlBBuffer {
public:
    xmlBStringBuffer() = default;
    xmlBStringBuffer(const xmlBStringBuffer&) = delete;
    xmlBStringBuffer& operator=(const xmlBStringBuffer&) = delete;
    ~xmlBStringBuffer() override = default;

    void PutChar(char c) override;
    void PutString(std::string_view text) override;

    /// Room for n characters: 2048 at first, then doubling. False when n cannot be had; the text is kept.
    bool Reserve(int n);
    /// Frees the text.
    void Clear();

    /// Null while nothing has been reserved.
    const char* Text() const { return text_.get(); }
    std::string_view View() const { return text_ ? std::string_view(text_.get(), length_) : std::string_view(); }
    int Capacity() const { return capacity_; }
    int Length() const { return length_; }
    /// An append that found no room was dropped: what the buffer holds is incomplete.
    bool Overflowed() const { return overflowed_; }

private:
    struct Free {
        void operator()(char* text) const;
    };
    std::unique_ptr<char[], Free> text_;
    int capacity_ = 0;
    int length_ = 0;
    bool overflowed_ = false;
};

}  // namespace kestrova
