#include "app/recorder/AviWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>

struct CAviWriter::Impl {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scale = nullptr;
    int width = 0, height = 0;
    bool headerWritten = false;

    ~Impl() {
        sws_freeContext(scale);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        if (format) {
            if (format->pb) avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }
};

CAviWriter::CAviWriter() = default;
CAviWriter::~CAviWriter() { Close(); }

bool CAviWriter::IsOpen() const { return m_impl != nullptr; }

bool CAviWriter::Fail(const std::string& what, int code) {
    m_error = what;
    if (code < 0) {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(code, text, sizeof text);
        m_error += ": ";
        m_error += text;
    }
    m_impl.reset();
    return false;
}

bool CAviWriter::Open(const std::string& path, int width, int height, int frameRate, int quality) {
    Close();
    m_error.clear();
    m_written = 0;
    if (width <= 0 || height <= 0 || frameRate <= 0) return Fail("Invalid frame size or rate", 0);
    m_impl = std::make_unique<Impl>();
    Impl& d = *m_impl;
    d.width = width;
    d.height = height;
    int rc = avformat_alloc_output_context2(&d.format, nullptr, "avi", path.c_str());
    if (rc < 0 || !d.format) return Fail("Cannot make the AVI file", rc);
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
    if (!encoder) return Fail("No MJPEG encoder", 0);
    d.stream = avformat_new_stream(d.format, nullptr);
    d.codec = avcodec_alloc_context3(encoder);
    d.frame = av_frame_alloc();
    d.packet = av_packet_alloc();
    if (!d.stream || !d.codec || !d.frame || !d.packet) return Fail("Out of memory", 0);
    d.codec->width = width;
    d.codec->height = height;
    d.codec->time_base = AVRational{1, frameRate};
    d.codec->framerate = AVRational{frameRate, 1};
    // Full-range 4:2:0, as JPEG stores it.
    d.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    d.codec->color_range = AVCOL_RANGE_JPEG;
    // Quality 0..10000 as the compressor takes it, mapped onto the JPEG quantiser 2..31.
    const int q = std::clamp(31 - (std::clamp(quality, 0, 10000) * 29) / 10000, 2, 31);
    d.codec->flags |= AV_CODEC_FLAG_QSCALE;
    d.codec->global_quality = FF_QP2LAMBDA * q;
    if (d.format->oformat->flags & AVFMT_GLOBALHEADER) d.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if ((rc = avcodec_open2(d.codec, encoder, nullptr)) < 0) return Fail("Cannot start the MJPEG encoder", rc);
    d.stream->time_base = d.codec->time_base;
    d.stream->avg_frame_rate = d.codec->framerate;
    if ((rc = avcodec_parameters_from_context(d.stream->codecpar, d.codec)) < 0)
        return Fail("Cannot set the stream format", rc);
    d.frame->format = d.codec->pix_fmt;
    d.frame->width = width;
    d.frame->height = height;
    if ((rc = av_frame_get_buffer(d.frame, 0)) < 0) return Fail("Out of memory", rc);
    d.scale = sws_getContext(width, height, AV_PIX_FMT_BGR0, width, height, d.codec->pix_fmt, SWS_BILINEAR,
                             nullptr, nullptr, nullptr);
    if (!d.scale) return Fail("Cannot convert the frames", 0);
    const int* coefficients = sws_getCoefficients(SWS_CS_DEFAULT);
    sws_setColorspaceDetails(d.scale, coefficients, 1, coefficients, 1, 0, 1 << 16, 1 << 16);
    if ((rc = avio_open(&d.format->pb, path.c_str(), AVIO_FLAG_WRITE)) < 0) return Fail("Cannot create " + path, rc);
    if ((rc = avformat_write_header(d.format, nullptr)) < 0) return Fail("Cannot write the AVI header", rc);
    d.headerWritten = true;
    return true;
}

bool CAviWriter::Drain(bool flush) {
    Impl& d = *m_impl;
    for (;;) {
        int rc = avcodec_receive_packet(d.codec, d.packet);
        if (rc == AVERROR(EAGAIN) || (flush && rc == AVERROR_EOF)) return true;
        if (rc < 0) return Fail("Cannot encode a frame", rc);
        av_packet_rescale_ts(d.packet, d.codec->time_base, d.stream->time_base);
        d.packet->stream_index = d.stream->index;
        rc = av_interleaved_write_frame(d.format, d.packet);
        if (rc < 0) return Fail("Cannot write a frame", rc);
    }
}

bool CAviWriter::WriteFrame(const uint8_t* pixels, int stride, int64_t number) {
    if (!m_impl || !pixels) return false;
    Impl& d = *m_impl;
    int rc = av_frame_make_writable(d.frame);
    if (rc < 0) return Fail("Out of memory", rc);
    const uint8_t* src[1] = {pixels};
    const int srcStride[1] = {stride};
    sws_scale(d.scale, src, srcStride, 0, d.height, d.frame->data, d.frame->linesize);
    d.frame->pts = number;
    if ((rc = avcodec_send_frame(d.codec, d.frame)) < 0) return Fail("Cannot encode a frame", rc);
    if (!Drain(false)) return false;
    ++m_written;
    return true;
}

bool CAviWriter::Close() {
    if (!m_impl) return false;
    Impl& d = *m_impl;
    bool ok = true;
    if (d.headerWritten) {
        if (avcodec_send_frame(d.codec, nullptr) >= 0) ok = Drain(true);
        if (m_impl) {
            int rc = av_write_trailer(m_impl->format);
            if (rc < 0) ok = Fail("Cannot finish the AVI file", rc);
        }
    }
    m_impl.reset();
    return ok;
}
