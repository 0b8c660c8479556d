/*
 * Compresses a whole buffer as raw deflate and decompresses entries piece by piece. decompress
 * picks a decoder by method number; the decoder pulls compressed chunks from the source and pushes
 * the decoded bytes to the sink. Apart from stored data, which is passed straight through, the
 * output goes through one reused 64 KiB buffer, so the sink must use or copy the bytes before it
 * returns. The first error from source, decoder or sink ends the work, and nothing already given
 * to the sink is taken back.
 */
#include "services/backup/zip_codecs.hpp"

#include "services/backup/zip_format.hpp"

#include <bzlib.h>
#include <memory>
#include <zlib.h>
#include <zstd.h>

namespace corvanta::backup::zip {

namespace {

constexpr size_t output_chunk = 64 * 1024;

Status copy_stored(const ChunkSource& source, const ChunkSink& sink)
{
    while (true) {
        auto chunk = TRY(source());
        // Stored data carries no end marker, so running out of chunks is the normal end here,
        // whereas inflate_stream and bunzip2_stream report it as a failure.
        if (chunk.empty())
            return {};
        TRY_STATUS(sink(chunk));
    }
}

Status inflate_stream(const ChunkSource& source, const ChunkSink& sink)
{
    z_stream stream {};
    // Negative window bits select raw deflate, without the zlib header and trailer, which is how
    // zip entries hold it.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return fail("cannot start the deflate decoder");
    // Frees the decoder state on every way out, including the early returns inside TRY.
    std::unique_ptr<z_stream, int (*)(z_stream*)> guard(&stream, inflateEnd);
    std::string output(output_chunk, '\0');
    while (true) {
        auto chunk = TRY(source());
        if (chunk.empty())
            return fail("unexpected end of deflate data");
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(chunk.data()));
        stream.avail_in = uInt(chunk.size());
        while (stream.avail_in > 0) {
            stream.next_out = reinterpret_cast<Bytef*>(output.data());
            stream.avail_out = uInt(output.size());
            int status = inflate(&stream, Z_NO_FLUSH);
            // Z_BUF_ERROR only says that no progress was possible in this call; it does not mean
            // corrupt data.
            if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
                return fail(std::string("invalid deflate data: ") + (stream.msg ? stream.msg : "corrupt stream"));
            // avail_out is the part left unused: with 60000 of 65536 bytes still free, 5536 go to
            // the sink.
            TRY_STATUS(sink(std::string_view(output.data(), output.size() - stream.avail_out)));
            // The stream marks its own end, so bytes left in the chunk are ignored and the source
            // is not asked again.
            if (status == Z_STREAM_END)
                return {};
        }
    }
}

Status bunzip2_stream(const ChunkSource& source, const ChunkSink& sink)
{
    bz_stream stream {};
    // The two zeros mean no diagnostic output and the faster decoding method, which takes more
    // memory than the small one.
    if (BZ2_bzDecompressInit(&stream, 0, 0) != BZ_OK)
        return fail("cannot start the bzip2 decoder");
    std::unique_ptr<bz_stream, int (*)(bz_stream*)> guard(&stream, BZ2_bzDecompressEnd);
    std::string output(output_chunk, '\0');
    while (true) {
        auto chunk = TRY(source());
        if (chunk.empty())
            return fail("unexpected end of bzip2 data");
        stream.next_in = const_cast<char*>(chunk.data());
        stream.avail_in = unsigned(chunk.size());
        while (stream.avail_in > 0) {
            stream.next_out = output.data();
            stream.avail_out = unsigned(output.size());
            int status = BZ2_bzDecompress(&stream);
            if (status != BZ_OK && status != BZ_STREAM_END)
                return fail("invalid bzip2 data (code " + std::to_string(status) + ")");
            TRY_STATUS(sink(std::string_view(output.data(), output.size() - stream.avail_out)));
            if (status == BZ_STREAM_END)
                return {};
        }
    }
}

Status unzstd_stream(const ChunkSource& source, const ChunkSink& sink)
{
    std::unique_ptr<ZSTD_DCtx, size_t (*)(ZSTD_DCtx*)> context(ZSTD_createDCtx(), ZSTD_freeDCtx);
    if (!context)
        return fail("cannot start the zstd decoder");
    std::string output(output_chunk, '\0');
    // Starts at one so that a source without any data counts as cut short and not as a finished
    // frame.
    size_t pending = 1; // zero once a whole frame has been decoded
    while (true) {
        auto chunk = TRY(source());
        if (chunk.empty())
            return pending == 0 ? Status {} : fail("unexpected end of zstd data");
        ZSTD_inBuffer input { chunk.data(), chunk.size(), 0 };
        while (input.pos < input.size) {
            ZSTD_outBuffer out { output.data(), output.size(), 0 };
            // Returns zero when a frame is decoded and fully flushed, otherwise an error code or a
            // size hint. Reading goes on after a zero, so frames that follow one another are
            // decoded in turn, and only the end of the source decides whether the last one was
            // whole.
            pending = ZSTD_decompressStream(context.get(), &out, &input);
            if (ZSTD_isError(pending))
                return fail(std::string("invalid zstd data: ") + ZSTD_getErrorName(pending));
            TRY_STATUS(sink(std::string_view(output.data(), out.pos)));
        }
    }
}

}

Result<std::string> deflate_raw(std::string_view data, int level)
{
    z_stream stream {};
    if (deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return fail("cannot start the deflate encoder");
    std::unique_ptr<z_stream, int (*)(z_stream*)> guard(&stream, deflateEnd);
    // deflateBound gives the worst-case size for the settings just made, so one deflate call with
    // Z_FINISH can complete the stream; the surplus is cut off below.
    std::string output(deflateBound(&stream, uLong(data.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(output.data());
    stream.avail_out = uInt(output.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END)
        return fail(std::string("deflate failed: ") + (stream.msg ? stream.msg : "output buffer too small"));
    output.resize(stream.total_out);
    return output;
}

bool method_supported(uint16_t method)
{
    // Keep in step with the switch in decompress: a method added to one place needs the other as
    // well.
    return method == method_stored || method == method_deflate || method == method_bzip2 || method == method_zstd;
}

Status decompress(uint16_t method, const ChunkSource& source, const ChunkSink& sink)
{
    switch (method) {
    case method_stored: return copy_stored(source, sink);
    case method_deflate: return inflate_stream(source, sink);
    case method_bzip2: return bunzip2_stream(source, sink);
    case method_zstd: return unzstd_stream(source, sink);
    default: return fail("unsupported compression method " + std::to_string(method));
    }
}

uint32_t crc32_update(uint32_t crc, std::string_view data)
{
    while (!data.empty()) {
        // zlib takes a 32-bit length, so large data goes in steps of at most 1 GiB: 2.5 GiB takes
        // three. Each step continues from the last crc, and empty data returns it unchanged.
        auto chunk = std::min<size_t>(data.size(), 1u << 30);
        crc = uint32_t(crc32(crc, reinterpret_cast<const Bytef*>(data.data()), uInt(chunk)));
        data.remove_prefix(chunk);
    }
    return crc;
}

}
