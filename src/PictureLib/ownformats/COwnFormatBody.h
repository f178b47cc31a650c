// The JPEG body of an own-format picture while it is being compressed: kept in memory and
// enciphered piece by piece beside the encoder.
#pragma once

#include "PictureLib/io/CPicFile.h"
#include "PictureLib/ownformats/CDes.h"
#include "PictureLib/ownformats/own_format.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

// A write-only stream that holds what the JPEG encoder writes in pieces of whole cipher blocks.
// Each full piece is enciphered (electronic codebook, as CDes::encryptMac) on a helper thread at
// once, so the cipher runs while the encoder goes on; the bytes come out as enciphering the
// whole body in one call would make them. The first kHeadBlockBytes bytes are taken out before
// the first piece is enciphered and zeros take their place, as the head block keeps them.
//
// With an output stream the body goes to it as it is made: each piece, once enciphered, is
// written at the stream's position in order, on the encoder's thread between its writes, so
// the file fills while the picture is compressed.
//
// Used by one thread (the encoder's); the helpers only touch the pieces handed to them.
class COwnFormatBody final : public CPicFile {
public:
    // `cipher` null keeps the body plain. The schedule is borrowed and must not change until
    // finish() returned; so is `output` (null: the body is kept until writeTo).
    explicit COwnFormatBody(const CDes* cipher, CPicFile* output = nullptr);
    ~COwnFormatBody() override;
    COwnFormatBody(const COwnFormatBody&) = delete;
    COwnFormatBody& operator=(const COwnFormatBody&) = delete;

    // Enciphers what is left, waits for the helpers and writes what the output has not had yet;
    // false when memory ran out on the way, the output refused bytes or the body is shorter
    // than the head block.
    bool finish();
    // The body's first bytes as the encoder wrote them (after finish()).
    const std::uint8_t* head() const { return m_head; }
    std::uint32_t size() const { return m_size; }
    // Writes the body, enciphered, at the stream's position (after finish(); without output).
    bool writeTo(CPicFile* stream) const;

    // The helpers a body gets: with one usable processor none (each piece is enciphered as it is
    // sealed), with two one beside the encoder, beyond that one per further processor, at most 4.
    static unsigned helpersForThisMachine();

    // Appends; refuses once memory ran out or the body would pass 2 GiB.
    std::uint32_t Write(const void* buffer, std::uint32_t size, std::uint32_t count) override;
    bool Close() override { return true; }
    std::uint32_t Read(void*, std::uint32_t, std::uint32_t) override { return 0; }
    bool Seek(std::int32_t, std::int32_t) override { return false; }
    std::int32_t Tell() override { return std::int32_t(m_size); }
    std::int32_t Size() override { return std::int32_t(m_size); }
    bool Flush() override { return !m_failed; }
    bool Eof() override { return true; }
    std::int32_t Error() override { return m_failed ? 1 : 0; }
    std::int32_t GetC() override { return -1; }

    // Bytes per piece: whole cipher blocks, and few enough that CDes ciphers one on one thread.
    static constexpr std::size_t kPieceBytes = std::size_t(512) * 1024;

private:
    struct Piece {
        std::unique_ptr<std::uint8_t[]> bytes;
        std::size_t length = 0;
    };
    // Hands the last piece to the helpers (the first one after its head is taken out).
    void seal();
    void work();
    // Writes the pieces that are enciphered and next in line to the output.
    void writeReady();

    const CDes* m_cipher;
    CPicFile* m_output;
    std::vector<Piece> m_pieces;
    std::size_t m_written = 0; // pieces the output has had
    // The memory of pieces written to the output, for the next pieces (the encoder's thread).
    std::vector<std::unique_ptr<std::uint8_t[]>> m_spare;
    std::uint8_t m_head[picturelib::ownformat::kHeadBlockBytes] = {};
    std::uint32_t m_size = 0;
    bool m_failed = false;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    // Pieces waiting for a helper: their index, bytes (which never move) and length.
    struct Job {
        std::size_t index;
        std::uint8_t* bytes;
        std::size_t length;
    };
    std::deque<Job> m_queue;
    // Per sealed piece, whether it is enciphered (guarded by m_mutex).
    std::vector<bool> m_ready;
    std::size_t m_busy = 0;
    bool m_closing = false;
    std::vector<std::thread> m_helpers;
};
