// The own formats' JPEG body, enciphered in pieces while it is compressed.
#include "PictureLib/ownformats/COwnFormatBody.h"

#include "PictureLib/codecs/PictureCodecIO.h"
#include "platform/UsableCores.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <system_error>

using picturelib::ownformat::kHeadBlockBytes;

// CDes::encryptMac leaves a trailing length mod 8 bytes plain. With full pieces a multiple of 8,
// such a tail can occur only in the last piece, just as when the whole body is enciphered in one
// call.
static_assert(COwnFormatBody::kPieceBytes % 8 == 0, "pieces hold whole cipher blocks");
static_assert(COwnFormatBody::kPieceBytes >= kHeadBlockBytes, "the head lies in the first piece");

COwnFormatBody::COwnFormatBody(const CDes* cipher, CPicFile* output)
    : m_cipher(cipher)
    , m_output(output)
{
    if (!m_cipher)
        return;
    const unsigned helpers = helpersForThisMachine();
    try {
        // The threads start in the constructor body, once every member that work() uses has been
        // initialised.
        for (unsigned i = 0; i < helpers; ++i)
            m_helpers.emplace_back(&COwnFormatBody::work, this);
    } catch (const std::system_error&) {
        // Whatever helpers started do the work; with none, finish() ciphers on this thread.
    }
}

unsigned COwnFormatBody::helpersForThisMachine()
{
    // The encoder keeps one processor busy; a few helpers keep up with it.
    const unsigned cores = unsigned(platform::usableCores());
    if (cores < 2)
        return 0;
    // Two or three cores give one helper, four give two, six or more give four.
    return std::clamp(cores - 2, 1u, 4u);
}

COwnFormatBody::~COwnFormatBody()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_closing = true;
        // Jobs nobody has begun are dropped; one in progress runs to its end before join returns,
        // so the pieces' memory outlives its use.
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
        const Job job = m_queue.front();
        m_queue.pop_front();
        // Counted under the same lock as the pop, so finish() cannot see an empty queue and no
        // busy helper while this piece is still being enciphered.
        ++m_busy;
        // Ciphering unlocked lets the encoder queue pieces and other helpers work in parallel;
        // they share only the const schedule.
        lock.unlock();
        m_cipher->encryptMac(reinterpret_cast<char*>(job.bytes), int(job.length));
        lock.lock();
        m_ready[job.index] = true;
        --m_busy;
        m_done.notify_all();
    }
}

std::uint32_t COwnFormatBody::Write(const void* buffer, std::uint32_t size, std::uint32_t count)
{
    // Widened first, so that size * count cannot wrap in 32 bits.
    const std::uint64_t total = std::uint64_t(size) * count;
    if (m_failed || total > std::uint64_t(std::numeric_limits<std::int32_t>::max()) - m_size) {
        m_failed = true;
        return 0;
    }
    const auto* in = static_cast<const std::uint8_t*>(buffer);
    std::size_t left = std::size_t(total);
    while (left > 0) {
        // A full piece is sealed only when more bytes arrive, so the last piece, even an exactly
        // full one, is left for finish().
        if (m_pieces.empty() || m_pieces.back().length == kPieceBytes) {
            if (!m_pieces.empty()) {
                seal();
                writeReady();
            }
            Piece piece;
            if (!m_spare.empty()) {
                piece.bytes = std::move(m_spare.back());
                m_spare.pop_back();
            } else {
                piece.bytes.reset(new (std::nothrow) std::uint8_t[kPieceBytes]);
            }
            if (!piece.bytes) {
                // The previous piece is already sealed here; the flag keeps finish() from sealing,
                // and so enciphering, it twice.
                m_failed = true;
                return 0;
            }
            m_pieces.push_back(std::move(piece));
        }
        Piece& last = m_pieces.back();
        // With 524000 bytes in the piece and 1000 left, 288 go here and 712 into the next piece.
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
    const std::size_t index = m_pieces.size() - 1;
    Piece& piece = m_pieces.back();
    if (index == 0 && piece.length >= kHeadBlockBytes) {
        std::memcpy(m_head, piece.bytes.get(), kHeadBlockBytes);
        std::memset(piece.bytes.get(), 0, kHeadBlockBytes);
    }
    const bool helped = m_cipher && !m_helpers.empty();
    if (m_cipher && !helped)
        m_cipher->encryptMac(reinterpret_cast<char*>(piece.bytes.get()), int(piece.length));
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // The entry is added under the same lock as the job, so m_ready[index] exists before a
        // helper can set it.
        m_ready.push_back(!helped);
        if (helped)
            m_queue.push_back(Job{index, piece.bytes.get(), piece.length});
    }
    if (helped)
        m_wake.notify_one();
}

void COwnFormatBody::writeReady()
{
    if (!m_output)
        return;
    std::unique_lock<std::mutex> lock(m_mutex);
    // Helpers may finish out of order; stopping at the first unready piece keeps the output in
    // body order.
    while (!m_failed && m_written < m_ready.size() && m_ready[m_written]) {
        Piece& piece = m_pieces[m_written];
        // A slow output must not block helpers that need the mutex to report or fetch work.
        lock.unlock();
        if (m_output->Write(piece.bytes.get(), 1, std::uint32_t(piece.length)) != piece.length)
            m_failed = true;
        // Written, the piece's memory takes the next piece: a body of any size then touches a
        // few pieces' worth of fresh memory, not its whole size.
        m_spare.push_back(std::move(piece.bytes));
        lock.lock();
        ++m_written;
    }
}

bool COwnFormatBody::finish()
{
    if (!m_failed && !m_pieces.empty())
        seal();
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Waits even after a failure, so no helper still uses the borrowed schedule once this
        // returns.
        m_done.wait(lock, [this] { return m_queue.empty() && m_busy == 0; });
    }
    writeReady();
    return !m_failed && m_size >= kHeadBlockBytes;
}

bool COwnFormatBody::writeTo(CPicFile* stream) const
{
    picturelib::codec::CheckedWriter w(stream);
    for (const Piece& piece : m_pieces)
        w.bytes(piece.bytes.get(), piece.length);
    return w.ok();
}
