/*
 * Opens a movie, picks its best video stream and feeds packets to a decoder until one picture
 * comes out, which is converted to RGBA. Each step that fails ends in a null image. The FFmpeg
 * objects live in unique_ptrs with the deleters below, so an early return at any step releases
 * what was made before it.
 */
#include "platform/movie/MoviePoster.h"

#include <QFile>

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace platform {

namespace {

struct FormatCloser {
    // FFmpeg takes the address of the pointer to null it; here that is only the deleter's own
    // copy.
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecCloser {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ScaleFreer {
    void operator()(SwsContext* context) const { sws_freeContext(context); }
};

using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecCloser>;
using FramePtr = std::unique_ptr<AVFrame, FrameFreer>;

QImage toRgba(const AVFrame& frame)
{
    if (frame.width <= 0 || frame.height <= 0)
        return {};
    // Source and target sizes are equal, so only the pixel format changes.
    std::unique_ptr<SwsContext, ScaleFreer> scale(
        sws_getContext(frame.width, frame.height, AVPixelFormat(frame.format), frame.width,
                       frame.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!scale)
        return {};
    QImage image(frame.width, frame.height, QImage::Format_RGBA8888);
    if (image.isNull())
        return {};
    // RGBA is packed, so one plane is enough; its stride comes from the image, whose rows may be
    // padded.
    uint8_t* planes[4] = {image.bits(), nullptr, nullptr, nullptr};
    int strides[4] = {int(image.bytesPerLine()), 0, 0, 0};
    sws_scale(scale.get(), frame.data, frame.linesize, 0, frame.height, planes, strides);
    return image;
}

// Feeds packets of the stream to the decoder until it gives a frame.
QImage decodeFirst(AVFormatContext& format, AVCodecContext& codec, int stream)
{
    const std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    const FramePtr frame(av_frame_alloc());
    if (!packet || !frame)
        return {};
    // Set once the file has no more packets; the decoder is then drained and must not be fed
    // again.
    bool ended = false;
    while (true) {
        const int received = avcodec_receive_frame(&codec, frame.get());
        if (received == 0)
            return toRgba(*frame);
        // EAGAIN asks for more input. After the end there is none, so it finishes the search like
        // a real error.
        if (received != AVERROR(EAGAIN) || ended)
            return {};
        if (av_read_frame(&format, packet.get()) < 0) {
            ended = true;
            // The null packet starts draining: a decoder that held frames back for reordering now
            // gives them out.
            avcodec_send_packet(&codec, nullptr);
            continue;
        }
        if (packet->stream_index == stream)
            avcodec_send_packet(&codec, packet.get());
        // Packets of other streams are released here too, before the next read reuses the packet.
        av_packet_unref(packet.get());
    }
}

} // namespace

QImage MoviePoster::firstFrame(const QString& path)
{
    av_log_set_level(AV_LOG_QUIET);
    AVFormatContext* opened = nullptr;
    // A failed open frees its context itself, so ownership is taken only after success.
    if (avformat_open_input(&opened, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return {};
    const FormatPtr format(opened);
    if (avformat_find_stream_info(format.get(), nullptr) < 0)
        return {};
    const AVCodec* decoder = nullptr;
    const int stream = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (stream < 0 || !decoder)
        return {};
    // Declared after the format, so the decoder is freed before the file is closed.
    const CodecPtr codec(avcodec_alloc_context3(decoder));
    if (!codec || avcodec_parameters_to_context(codec.get(), format->streams[stream]->codecpar) < 0
        || avcodec_open2(codec.get(), decoder, nullptr) < 0)
        return {};
    return decodeFirst(*format, *codec, stream);
}

} // namespace platform
