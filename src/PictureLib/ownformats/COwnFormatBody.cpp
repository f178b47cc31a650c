// The own formats' JPEG body, enciphered in pieces while it is compressed.
#include "PictureLib/ownformats/COwnFormatBody.h"

#include "PictureLib/codecs/PictureCodecIO.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <system_error>

using picturelib::ownformat::kHeadBlockBytes;

static_assert(COwnFormatBody::kPieceBytes % 8 == 0, "pieces hold whole cipher blocks");
static_assert(COwnFormatBody::kPieceBytes >= kHeadBlockBytes, "the head lies in the first piece");

COwnFormatBody::COwnFormatBody(const CDes* cipher)
    : m_cipher(cipher)
{
    if (!m_cipher)
        return;
    // The encoder keeps one core busy; a few helpers keep up with it.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const unsigned helpers = std::clamp(cores > 2 ? cores - 2 : 1u, 1u, 4u);
    try {
        for (unsigned i = 0; i < helpers; ++i)
            m_helpers.emplace_back(&COwnFormatBody::work, this);
    } catch (const std::system_error&) {
        // Whatever helpers started do the work; with none, finish() ciphers on this thread.
    }
}

COwnFormatBody::~COwnFormatBody()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_closing = true;
        m_queue.clear();
    }
    m_wake.notify_all();
    for (std::thread& helper : m_helpers)
        helper.join();
}

void COwnFormatBody::work()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_closing || !m_queue.empty(); });
        if (m_queue.empty())
            return;
        const auto [bytes, length] = m_queue.front();
        m_queue.pop_front();
        ++m_busy;
        lock.unlock();
        m_cipher->encryptMac(reinterpret_cast<char*>(bytes), int(length));
        lock.lock();
        --m_busy;
        m_done.notify_all();
    }
}

std::uint32_t COwnFormatBody::Write(const void* buffer, std::uint32_t size, std::uint32_t count)
{
    const std::uint64_t total = std::uint64_t(size) * count;
    if (m_failed || total > std::uint64_t(std::numeric_limits<std::int32_t>::max()) - m_size) {
        m_failed = true;
        return 0;
    }
    const auto* in = static_cast<const std::uint8_t*>(buffer);
    std::size_t left = std::size_t(total);
    while (left > 0) {
        if (m_pieces.empty() || m_pieces.back().length == kPieceBytes) {
            if (!m_pieces.empty())
                seal();
            Piece piece;
            piece.bytes.reset(new (std::nothrow) std::uint8_t[kPieceBytes]);
            if (!piece.bytes) {
                m_failed = true;
                return 0;
            }
            m_pieces.push_back(std::move(piece));
        }
        Piece& last = m_pieces.back();
        const std::size_t n = std::min(left, kPieceBytes - last.length);
        std::memcpy(last.bytes.get() + last.length, in, n);
        last.length += n;
        in += n;
        left -= n;
        m_size += std::uint32_t(n);
    }
    return count;
}

void COwnFormatBody::seal()
{
    Piece& piece = m_pieces.back();
    if (m_pieces.size() == 1 && piece.length >= kHeadBlockBytes) {
        std::memcpy(m_head, piece.bytes.get(), kHeadBlockBytes);
        std::memset(piece.bytes.get(), 0, kHeadBlockBytes);
    }
    if (!m_cipher)
        return;
    if (m_helpers.empty()) {
        m_cipher->encryptMac(reinterpret_cast<char*>(piece.bytes.get()), int(piece.length));
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.emplace_back(piece.bytes.get(), piece.length);
    }
    m_wake.notify_one();
}

bool COwnFormatBody::finish()
{
    if (!m_failed && !m_pieces.empty())
        seal();
    std::unique_lock<std::mutex> lock(m_mutex);
    m_done.wait(lock, [this] { return m_queue.empty() && m_busy == 0; });
    return !m_failed && m_size >= kHeadBlockBytes;
}

bool COwnFormatBody::writeTo(CPicFile* stream) const
{
    picturelib::codec::CheckedWriter w(stream);
    for (const Piece& piece : m_pieces)
        w.bytes(piece.bytes.get(), piece.length);
    return w.ok();
}
