/*
 * Encodes a 16-bit PCM WAV (mono or stereo) as Ogg Vorbis with libvorbisenc, for machines
 * without sox. tools/gen_music.py builds and runs it on its own.
 *
 * Build: cc -O2 -o /tmp/vaultry-wav2ogg tools/wav2ogg.c -lvorbisenc -lvorbis -logg -lm
 * Run:   /tmp/vaultry-wav2ogg IN.wav OUT.ogg [QUALITY -0.1..1, default 0.4]
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <vorbis/vorbisenc.h>

/* Streams the samples of a WAV file through the Vorbis encoder into an Ogg file. main walks the
   RIFF chunks until it reaches the sample data, checks the format, writes the Vorbis headers, then
   feeds blocks of frames to the encoder and drains the finished packets and pages after each
   block. The loop ends on the encoder's own end-of-stream page, not on the end of input, so audio
   still buffered inside the encoder gets written. */
static unsigned le16(const unsigned char *p) { return p[0] | (p[1] << 8); }
/* The upper bytes are widened before shifting, since a top byte of 0x80 or more would overflow a
   signed int. */
static unsigned long le32(const unsigned char *p) { return p[0] | (p[1] << 8) | ((unsigned long)p[2] << 16) | ((unsigned long)p[3] << 24); }

int main(int argc, char **argv)
{
    if (argc < 3) { fprintf(stderr, "usage: %s IN.wav OUT.ogg [quality]\n", argv[0]); return 2; }
    float quality = argc > 3 ? (float)atof(argv[3]) : 0.4f;
    FILE *in = fopen(argv[1], "rb");
    if (!in) { perror(argv[1]); return 2; }
    unsigned char hdr[12];
    if (fread(hdr, 1, 12, in) != 12 || memcmp(hdr, "RIFF", 4) || memcmp(hdr + 8, "WAVE", 4)) {
        fprintf(stderr, "%s: not a WAV file\n", argv[1]); return 2;
    }
    int channels = 0, bits = 0; long rate = 0; unsigned long dataSize = 0;
    for (;;) {
        unsigned char ch[8];
        if (fread(ch, 1, 8, in) != 8) { fprintf(stderr, "%s: no data chunk\n", argv[1]); return 2; }
        unsigned long size = le32(ch + 4);
        if (!memcmp(ch, "fmt ", 4)) {
            unsigned char fmt[40];
            /* The chunk must hold the 16 basic bytes and fit the buffer; longer variants up to 40
               bytes are read whole, but only the basic fields are used. */
            if (size < 16 || size > sizeof fmt || fread(fmt, 1, size, in) != size) { fprintf(stderr, "bad fmt chunk\n"); return 2; }
            if (le16(fmt) != 1) { fprintf(stderr, "%s: only PCM is supported\n", argv[1]); return 2; }
            channels = (int)le16(fmt + 2); rate = (long)le32(fmt + 4); bits = (int)le16(fmt + 14);
        } else if (!memcmp(ch, "data", 4)) {
            dataSize = size;
            /* Stops with the file positioned on the first sample. A format chunk must have come
               earlier, or bits is still 0 and the check below rejects the file. */
            break;
        } else if (fseek(in, (long)(size + (size & 1)), SEEK_CUR) != 0) {
            fprintf(stderr, "bad chunk\n"); return 2;
        }
    }
    if (bits != 16 || channels < 1 || channels > 2 || rate <= 0) { fprintf(stderr, "%s: 16-bit mono or stereo only\n", argv[1]); return 2; }

    vorbis_info vi; vorbis_comment vc; vorbis_dsp_state vd; vorbis_block vb;
    ogg_stream_state os; ogg_page og; ogg_packet op;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) { fprintf(stderr, "encoder init failed\n"); return 2; }
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "vaultry wav2ogg");
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_init(&os, 1); /* a fixed serial: the same WAV gives the same file */
    FILE *out = fopen(argv[2], "wb");
    if (!out) { perror(argv[2]); return 2; }
    {
        ogg_packet h, hc, hcode;
        vorbis_analysis_headerout(&vd, &vc, &h, &hc, &hcode);
        ogg_stream_packetin(&os, &h); ogg_stream_packetin(&os, &hc); ogg_stream_packetin(&os, &hcode);
        /* Flushing forces the three header packets out even though their page isn't full, so audio
           starts on a fresh page as Ogg Vorbis requires. */
        while (ogg_stream_flush(&os, &og)) { fwrite(og.header, 1, og.header_len, out); fwrite(og.body, 1, og.body_len, out); }
    }
    enum { FRAMES = 4096 };
    /* Four bytes is the largest frame, two channels of 16 bits. */
    unsigned char buf[FRAMES * 4];
    unsigned long left = dataSize;
    int eos = 0;
    while (!eos) {
        size_t want = FRAMES * (size_t)channels * 2;
        /* Capped to the data chunk, so chunks that follow it are not encoded as sound. */
        if (want > left) want = left;
        size_t got = want ? fread(buf, 1, want, in) : 0;
        left -= got;
        long frames = (long)(got / (2 * (size_t)channels));
        /* No whole frame left, by size or by a short read, means the input is over. Writing 0
           tells the encoder to finish, which marks the last packet and in the end sets eos. */
        if (frames == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float **pcm = vorbis_analysis_buffer(&vd, (int)frames);
            for (long i = 0; i < frames; ++i)
                for (int c = 0; c < channels; ++c) {
                    const unsigned char *p = buf + (i * channels + c) * 2;
                    /* Interleaved samples are split into one array per channel. The cast to short
                       restores the sign: bytes 00 80 become -32768, or -1.0. */
                    pcm[c][i] = (short)(p[0] | (p[1] << 8)) / 32768.0f;
                }
            vorbis_analysis_wrote(&vd, (int)frames);
        }
        /* One write may complete no block or several, so this drains all that are ready. */
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, NULL);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (!eos && ogg_stream_pageout(&os, &og)) {
                    fwrite(og.header, 1, og.header_len, out);
                    fwrite(og.body, 1, og.body_len, out);
                    if (ogg_page_eos(&og)) eos = 1;
                }
            }
        }
    }
    /* Cleared in reverse order of setup, with vi last because the encoder state refers to it. */
    ogg_stream_clear(&os); vorbis_block_clear(&vb); vorbis_dsp_clear(&vd); vorbis_comment_clear(&vc); vorbis_info_clear(&vi);
    fclose(in);
    /* Buffered output may only reach the disk here, so a full disk can first show up as a failed
       close. */
    if (fclose(out) != 0) { perror(argv[2]); return 2; }
    return 0;
}
