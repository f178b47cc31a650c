// Encodes the slide-show movie with libavformat, libavcodec, libswscale and libswresample.
#include "SlideShow/MovieEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <cmath>

namespace slideshow {

namespace {

// Video ticks per second; the MPEG-4 standard allows at most 65535.
constexpr int kVideoTimeScale = 600;
// The source's sound is resampled to this rate whatever its own, so one tick of the audio time
// base is one sample and plain sample counts serve as timestamps.
constexpr int kSampleRate = 44100;
// The encoder's fixed quantiser: 2 is the codec's high quality end.
constexpr int kQuantiser = 2;

} // namespace

// Deleters of the libraries' objects (named: the encoder's state holds them).
namespace av {

// Freeing an output context does not close its file, so the file is closed first. After finish()
// the handle is already null and only the context is freed.
struct FormatOut {
    void operator()(AVFormatContext* c) const
    {
        if (c && c->pb)
            avio_closep(&c->pb);
        avformat_free_context(c);
    }
};
// Closing an input also closes its file and frees the context, so nothing else is needed here.
struct FormatIn {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct Codec {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct Frame {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct Packet {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct Scaler {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};
struct Resampler {
    void operator()(SwrContext* s) const { swr_free(&s); }
};
struct Fifo {
    void operator()(AVAudioFifo* f) const { av_audio_fifo_free(f); }
};

} // namespace av

using av::Codec;
using av::Fifo;
using av::FormatIn;
using av::FormatOut;
using av::Frame;
using av::Packet;
using av::Resampler;
using av::Scaler;

// What one movie needs from open() to finish(). Pictures go through the scaler into the video
// encoder; sound goes from the source through decoder, resampler and queue into the audio encoder;
// drain() brings the packets of both into the one output. The two stream pointers belong to the
// output context and are not freed here. A null audio encoder means a movie without sound, which
// addFrame() and finish() test.
struct MovieEncoder::State {
    std::unique_ptr<AVFormatContext, FormatOut> out;
    std::unique_ptr<AVCodecContext, Codec> video;
    AVStream* videoStream = nullptr;
    std::unique_ptr<AVFrame, Frame> picture;
    // One packet serves both encoders in turn: receiving clears it first, and the muxer takes over
    // its contents when it is written.
    std::unique_ptr<AVPacket, Packet> packet{av_packet_alloc()};
    std::unique_ptr<SwsContext, Scaler> scaler;
    // Length of one frame in video ticks: 5 seconds at 600 ticks per second are 3000.
    std::int64_t ticksPerFrame = 0;
    // Frames sent so far, which is also the index of the next one and so the base of its
    // timestamp.
    std::int64_t frames = 0;

    // Sound: the source, its decoder, the resampler, the encoder and the samples between them.
    std::unique_ptr<AVFormatContext, FormatIn> in;
    std::unique_ptr<AVCodecContext, Codec> decoder;
    int inStream = -1;
    // Set once the source is read out and its decoder flushed; soundUntil() then stops asking for
    // more and lets silence follow.
    bool inEnded = false;
    std::unique_ptr<SwrContext, Resampler> resampler;
    std::unique_ptr<AVCodecContext, Codec> audio;
    AVStream* audioStream = nullptr;
    // Decoded frames and encoder frames differ in length, so samples wait here until an encoder
    // frame can be filled.
    std::unique_ptr<AVAudioFifo, Fifo> fifo;
    // Samples per channel handed to the encoder so far, silence included; also the timestamp of
    // the next audio frame.
    std::int64_t samplesWritten = 0;
    double secondsPerFrame = 5.0;
    bool soundSkipped = false;
    QString error;

    // Keeps the first reason only. When drain() reports that the movie cannot be written, the
    // caller's later "the frame cannot be encoded" does not replace it. The result is false so
    // that callers can return it directly.
    bool fail(const QString& why)
    {
        if (error.isEmpty())
            error = why;
        return false;
    }
    bool drain(AVCodecContext* codec, AVStream* stream);
    bool openSound(const QString& path);
    bool openAudioEncoder();
    bool decodeMore();
    bool soundUntil(std::int64_t samples);
};

// Moves the packets an encoder has ready into the file. "Again" means it wants more input and "end
// of file" that it has been flushed; both are the normal way out. Call it after each frame sent,
// and after the null frame that ends a stream.
bool MovieEncoder::State::drain(AVCodecContext* codec, AVStream* stream)
{
    for (;;) {
        const int got = avcodec_receive_packet(codec, packet.get());
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
            return true;
        if (got < 0)
            return fail(QStringLiteral("the encoder failed"));
        // The last frame has no successor whose timestamp would show its length, so the length
        // goes with each video packet. It is in encoder ticks and must be set before the
        // rescaling, which converts it too.
        if (codec == video.get())
            packet->duration = ticksPerFrame;
        // The muxer may choose another time base for a stream when it writes the header, so the
        // encoder's ticks cannot be written as they are.
        av_packet_rescale_ts(packet.get(), codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        if (av_interleaved_write_frame(out.get(), packet.get()) < 0)
            return fail(QStringLiteral("the movie cannot be written"));
    }
}

// Opens the source and its decoder, then the sound encoder fitted to them. On false the members
// may be half set; open() clears them and goes on without sound where it can.
bool MovieEncoder::State::openSound(const QString& path)
{
    AVFormatContext* raw = nullptr;
    // On failure the library frees the context itself, so only an opened one is handed to the
    // owner.
    if (avformat_open_input(&raw, path.toUtf8().constData(), nullptr, nullptr) < 0)
        return false;
    in.reset(raw);
    if (avformat_find_stream_info(in.get(), nullptr) < 0)
        return false;
    const AVCodec* codec = nullptr;
    // The library picks the audio stream and names a decoder for it in one step; a negative index
    // means that there is none, as in a file of pictures only.
    inStream = av_find_best_stream(in.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (inStream < 0 || !codec)
        return false;
    decoder.reset(avcodec_alloc_context3(codec));
    if (!decoder
        || avcodec_parameters_to_context(decoder.get(), in->streams[inStream]->codecpar) < 0
        || avcodec_open2(decoder.get(), codec, nullptr) < 0)
        return false;
    return openAudioEncoder();
}

// Needs the decoder to be open, because the resampler takes its input layout, format and rate from
// it. The stream is added to the output only after encoder and resampler have started: it cannot
// be taken out again, and open() treats a failure after that point as fatal.
bool MovieEncoder::State::openAudioEncoder()
{
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!codec)
        return false;
    audio.reset(avcodec_alloc_context3(codec));
    if (!audio)
        return false;
    audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
    audio->sample_rate = kSampleRate;
    av_channel_layout_default(&audio->ch_layout, 2);
    audio->bit_rate = 160000;
    audio->time_base = {1, kSampleRate};
    // Such a container keeps the codec's setup data in its header instead of in the packets. The
    // encoder must know this before it is opened.
    if (out->oformat->flags & AVFMT_GLOBALHEADER)
        audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(audio.get(), codec, nullptr) < 0)
        return false;
    SwrContext* swr = nullptr;
    if (swr_alloc_set_opts2(&swr, &audio->ch_layout, audio->sample_fmt, kSampleRate,
                            &decoder->ch_layout, decoder->sample_fmt, decoder->sample_rate, 0,
                            nullptr)
            < 0
        || swr_init(swr) < 0) {
        swr_free(&swr);
        return false;
    }
    resampler.reset(swr);
    // Room for four encoder frames to begin with, 4096 samples when a frame has 1024; the queue
    // grows by itself when more is written.
    fifo.reset(av_audio_fifo_alloc(audio->sample_fmt, 2, audio->frame_size * 4));
    audioStream = avformat_new_stream(out.get(), nullptr);
    if (!fifo || !audioStream
        || avcodec_parameters_from_context(audioStream->codecpar, audio.get()) < 0)
        return false;
    audioStream->time_base = audio->time_base;
    return true;
}

// Decodes the next packet of the source into the sample queue; at its end, flushes the
// resampler and marks the source ended.
bool MovieEncoder::State::decodeMore()
{
    std::unique_ptr<AVFrame, Frame> decoded(av_frame_alloc());
    std::unique_ptr<AVPacket, Packet> input(av_packet_alloc());
    // Resamples one decoded frame into the queue; a null frame fetches the samples the resampler
    // still holds back. False means out of memory or a failed conversion.
    auto queue = [&](const AVFrame* source) {
        // This is an upper bound that counts held-back samples, so the buffer is made for it but
        // only the samples really made are queued. A frame of 1152 samples at 48000 Hz gives about
        // 1058 at 44100 Hz.
        const int room = swr_get_out_samples(resampler.get(), source ? source->nb_samples : 0);
        if (room <= 0)
            return true;
        std::unique_ptr<AVFrame, Frame> converted(av_frame_alloc());
        converted->format = audio->sample_fmt;
        converted->sample_rate = kSampleRate;
        av_channel_layout_copy(&converted->ch_layout, &audio->ch_layout);
        converted->nb_samples = room;
        if (av_frame_get_buffer(converted.get(), 0) < 0)
            return false;
        const int made = swr_convert(
            resampler.get(), converted->data, room,
            source ? const_cast<const std::uint8_t**>(source->extended_data) : nullptr,
            source ? source->nb_samples : 0);
        return made >= 0
            && av_audio_fifo_write(fifo.get(), reinterpret_cast<void**>(converted->data), made)
            == made;
    };
    // Reads on until a packet yields sound. Packets of other streams, and those the decoder
    // refuses, are skipped, so one damaged packet does not end the sound. A read error counts as
    // the end of the source.
    while (av_read_frame(in.get(), input.get()) >= 0) {
        const bool ours = input->stream_index == inStream;
        const int sent = ours ? avcodec_send_packet(decoder.get(), input.get()) : 0;
        // Released for skipped packets too, before the next read reuses the packet; the decoder
        // keeps its own reference to what it was sent.
        av_packet_unref(input.get());
        if (!ours || sent < 0)
            continue;
        // A decoder may take in a packet without giving a frame yet; then the next packet is read.
        bool any = false;
        while (avcodec_receive_frame(decoder.get(), decoded.get()) >= 0) {
            any = true;
            if (!queue(decoded.get()))
                return false;
            av_frame_unref(decoded.get());
        }
        if (any)
            return true;
    }
    // The null packet tells the decoder that no more input comes, so that it gives out the frames
    // it still holds.
    avcodec_send_packet(decoder.get(), nullptr);
    while (avcodec_receive_frame(decoder.get(), decoded.get()) >= 0) {
        if (!queue(decoded.get()))
            return false;
        av_frame_unref(decoded.get());
    }
    inEnded = true;
    return queue(nullptr);
}

// Encodes sound up to the sample count: the source's samples while it lasts, silence after.
bool MovieEncoder::State::soundUntil(std::int64_t samples)
{
    // A frame size of 0 means that the encoder takes any number of samples; pieces of 1024 are
    // used then.
    const int frameSize = audio->frame_size > 0 ? audio->frame_size : 1024;
    while (samplesWritten < samples) {
        const int wanted = int(std::min<std::int64_t>(frameSize, samples - samplesWritten));
        // One packet may bring less than a frame or more than one, so decoding repeats until
        // enough is queued or the source ends. What is left over stays queued for later frames.
        while (!inEnded && av_audio_fifo_size(fifo.get()) < wanted) {
            if (!decodeMore())
                return fail(QStringLiteral("the sound cannot be decoded"));
        }
        std::unique_ptr<AVFrame, Frame> frame(av_frame_alloc());
        frame->format = audio->sample_fmt;
        frame->sample_rate = kSampleRate;
        av_channel_layout_copy(&frame->ch_layout, &audio->ch_layout);
        frame->nb_samples = wanted;
        if (av_frame_get_buffer(frame.get(), 0) < 0)
            return fail(QStringLiteral("out of memory"));
        // The silence has to come first: the queue then overwrites only as many samples as it has,
        // so the source's last samples are followed by silence and not by stale memory.
        av_samples_set_silence(frame->data, 0, wanted, 2, audio->sample_fmt);
        av_audio_fifo_read(fifo.get(), reinterpret_cast<void**>(frame->data), wanted);
        frame->pts = samplesWritten;
        samplesWritten += wanted;
        if (avcodec_send_frame(audio.get(), frame.get()) < 0 || !drain(audio.get(), audioStream))
            return fail(QStringLiteral("the sound cannot be encoded"));
    }
    return true;
}

// The log level belongs to the whole process, so it is only ever made quieter here; a stricter
// level set elsewhere stays.
MovieEncoder::MovieEncoder()
    : d(std::make_unique<State>())
{
    // The encoders' statistics are no news for a user; errors still reach the log.
    if (av_log_get_level() > AV_LOG_WARNING)
        av_log_set_level(AV_LOG_WARNING);
}

// Defined here because destroying the state needs its full type, which the header does not have.
MovieEncoder::~MovieEncoder() = default;

// Sets up encoders and streams first and creates the file near the end, so an earlier failure
// leaves anything already at the path untouched. After false, only error() and soundSkipped() are
// of use.
bool MovieEncoder::open(const QString& path, QSize size, double secondsPerFrame,
                        const QString& audioPath)
{
    // The codec wants even sides.
    size = QSize((size.width() + 1) & ~1, (size.height() + 1) & ~1);
    // Frame times are whole ticks: 0.7 seconds become 420. The sound target in addFrame() is
    // worked out from the unrounded seconds.
    d->secondsPerFrame = secondsPerFrame;
    d->ticksPerFrame = std::llround(secondsPerFrame * kVideoTimeScale);
    AVFormatContext* raw = nullptr;
    // The format is named outright, so the path's extension does not decide it.
    if (avformat_alloc_output_context2(&raw, nullptr, "mov", path.toUtf8().constData()) < 0)
        return d->fail(QStringLiteral("the movie format is missing"));
    d->out.reset(raw);
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!codec)
        return d->fail(QStringLiteral("the MPEG-4 encoder is missing"));
    d->video.reset(avcodec_alloc_context3(codec));
    AVCodecContext& v = *d->video;
    v.width = size.width();
    v.height = size.height();
    v.pix_fmt = AV_PIX_FMT_YUV420P;
    v.time_base = {1, kVideoTimeScale};
    // Frames per second as a fraction: at 5 seconds a frame this is 600/3000, one fifth.
    v.framerate = {kVideoTimeScale, int(d->ticksPerFrame)};
    v.gop_size = 12;
    // Without B-frames the packets leave the encoder in display order.
    v.max_b_frames = 0;
    // Encodes at a fixed quantiser instead of a bit rate. The quality is given in the library's
    // lambda units, 118 to a quantiser step, so 2 becomes 236.
    v.flags |= AV_CODEC_FLAG_QSCALE;
    v.global_quality = FF_QP2LAMBDA * kQuantiser;
    if (d->out->oformat->flags & AVFMT_GLOBALHEADER)
        v.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // A slice per core (the codec has no frame threads); 0 lets the library count the cores this
    // process may use.
    v.thread_count = 0;
    v.thread_type = FF_THREAD_SLICE;
    if (avcodec_open2(&v, codec, nullptr) < 0)
        return d->fail(QStringLiteral("the MPEG-4 encoder cannot start"));
    d->videoStream = avformat_new_stream(d->out.get(), nullptr);
    if (!d->videoStream || avcodec_parameters_from_context(d->videoStream->codecpar, &v) < 0)
        return d->fail(QStringLiteral("the video stream cannot be made"));
    d->videoStream->time_base = v.time_base;
    // Has to follow the copying of the codec's parameters, which sets this field as well.
    d->videoStream->codecpar->codec_tag = MKTAG('m', 'p', '4', 'v');

    // A source that cannot be used is no error: the movie goes on silent and soundSkipped() tells.
    // If the sound stream was already added, though, the file would announce a stream without an
    // encoder behind it, so opening fails.
    if (!audioPath.isEmpty() && !d->openSound(audioPath)) {
        d->soundSkipped = true;
        d->in.reset();
        d->decoder.reset();
        d->resampler.reset();
        d->fifo.reset();
        if (d->audioStream)
            return d->fail(QStringLiteral("the sound stream cannot be made"));
        d->audio.reset();
    }

    // One picture buffer, in the encoder's format and size, which addFrame() refills for each
    // frame.
    d->picture.reset(av_frame_alloc());
    d->picture->format = v.pix_fmt;
    d->picture->width = v.width;
    d->picture->height = v.height;
    if (av_frame_get_buffer(d->picture.get(), 0) < 0)
        return d->fail(QStringLiteral("out of memory"));
    if (avio_open(&d->out->pb, path.toUtf8().constData(), AVIO_FLAG_WRITE) < 0)
        return d->fail(QStringLiteral("the movie file cannot be created"));
    // Needs the file open and all streams added; no stream can join after it.
    if (avformat_write_header(d->out.get(), nullptr) < 0)
        return d->fail(QStringLiteral("the movie header cannot be written"));
    return true;
}

// Scales the picture into the encoder's format, sends it, writes the packets that are ready and
// then brings the sound up to the frame's end. Needs a successful open() and must not follow
// finish().
bool MovieEncoder::addFrame(const QImage& source)
{
    AVCodecContext& v = *d->video;
    // Decoded photos come as 32-bit RGB with opaque padding, which the scaler reads as it is;
    // other formats are made 24-bit RGB first.
    const bool padded = source.format() == QImage::Format_RGB32;
    // A null image becomes a black frame, so it still takes its time in the movie. It has no RGB32
    // format, hence counts as not padded and goes on as 24-bit RGB.
    QImage rgb = source.isNull() ? QImage(v.width, v.height, QImage::Format_RGB888)
        : padded                 ? source
                                 : source.convertToFormat(QImage::Format_RGB888);
    if (source.isNull())
        rgb.fill(Qt::black);
    // RGB32 is a 32-bit word with red above green above blue, so its bytes lie as blue, green,
    // red, padding on a little-endian machine and in reverse on a big-endian one.
    const AVPixelFormat format = !padded  ? AV_PIX_FMT_RGB24
        : Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? AV_PIX_FMT_BGR0
                                          : AV_PIX_FMT_0RGB;
    // The call returns the old scaler when size and format are unchanged, or else frees it and
    // makes a new one. The owner therefore gives it up first; otherwise it would be freed twice.
    d->scaler.reset(sws_getCachedContext(d->scaler.release(), rgb.width(), rgb.height(), format,
                                         v.width, v.height, v.pix_fmt, SWS_BICUBIC, nullptr,
                                         nullptr, nullptr));
    // The encoder may still refer to the last frame's buffer. In that case this gives the picture
    // a new one, so that the scaler does not paint over a frame in use.
    if (!d->scaler || av_frame_make_writable(d->picture.get()) < 0)
        return d->fail(QStringLiteral("the frame cannot be converted"));
    const std::uint8_t* planes[1] = {rgb.constBits()};
    const int strides[1] = {int(rgb.bytesPerLine())};
    sws_scale(d->scaler.get(), planes, strides, 0, rgb.height(), d->picture->data,
              d->picture->linesize);
    d->picture->pts = d->frames * d->ticksPerFrame;
    // Counted before the sound step, which aims at the end of this frame: after two frames of 5
    // seconds the target is 441000 samples. Working from the total keeps rounding errors from
    // adding up.
    ++d->frames;
    if (avcodec_send_frame(&v, d->picture.get()) < 0 || !d->drain(&v, d->videoStream))
        return d->fail(QStringLiteral("the frame cannot be encoded"));
    // The sound keeps pace with the frames so that the muxer interleaves them as it goes.
    return !d->audio
        || d->soundUntil(std::llround(double(d->frames) * d->secondsPerFrame * kSampleRate));
}

// A null frame makes an encoder give out what it still holds. Both must be emptied before the
// trailer, which writes the index of all packets; no frame can be added afterwards.
bool MovieEncoder::finish()
{
    if (avcodec_send_frame(d->video.get(), nullptr) < 0
        || !d->drain(d->video.get(), d->videoStream))
        return d->fail(QStringLiteral("the video cannot be finished"));
    if (d->audio
        && (avcodec_send_frame(d->audio.get(), nullptr) < 0
            || !d->drain(d->audio.get(), d->audioStream)))
        return d->fail(QStringLiteral("the sound cannot be finished"));
    if (av_write_trailer(d->out.get()) < 0)
        return d->fail(QStringLiteral("the movie cannot be finished"));
    // Closed here and not left to the deleter, because buffered data may fail to reach the disk
    // only now, and the deleter could not report it.
    if (avio_closep(&d->out->pb) < 0)
        return d->fail(QStringLiteral("the movie cannot be closed"));
    return true;
}

bool MovieEncoder::soundSkipped() const
{
    return d->soundSkipped;
}

QString MovieEncoder::error() const
{
    return d->error;
}

} // namespace slideshow
