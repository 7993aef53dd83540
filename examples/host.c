/* A host of the SVG filter in C: probes FILE.svg for its natural size, has it
   painted through the line callback and saves the lines as a binary PPM. */
#include <stdio.h>
#include <svgfilter/filter_extensions.h>
#include <svgfilter/imaging_kernel.h>
#include <svgfilter/status.h>

static FileInfoRecord info; /* the filter's records start zeroed */
static InfoRequest probe;
static LoadRequest load;
static BitmapRecord bitmap;

/* One line of B, G, R bytes, top line first, into the PPM; 1 goes on. */
static int32_t SaveLine(void* context, BitmapRecord* to, void* line, int32_t flags, int32_t index,
                        int32_t one, void* out) {
    const unsigned char* bgr = line;
    (void)context, (void)to, (void)flags, (void)index, (void)one;
    for (int32_t x = 0; x < info.width; ++x) {
        const unsigned char rgb[3] = {bgr[3 * x + 2], bgr[3 * x + 1], bgr[3 * x]};
        if (fwrite(rgb, 1, 3, out) != 3) return 0;
    }
    return 1;
}

int main(int argc, char** argv) {
    if (argc != 3) return fprintf(stderr, "usage: host FILE.svg OUT.ppm\n"), 2;
    probe.file = ikOpen(argv[1], kIkOpenReadOnly | kIkOpenBinary, kIkPermissionRead);
    probe.info = &info;
    probe.sizeMode = 2; /* the drawing's natural size */
    int32_t status = probe.file < 0 ? SVGF_OPEN_FAILED : fltInfo(&probe);
    if (probe.file >= 0) ikClose(probe.file);
    FILE* out = status == SVGF_OK ? fopen(argv[2], "wb") : NULL;
    if (status == SVGF_OK && out == NULL) status = SVGF_OPEN_FAILED;
    if (out != NULL) {
        fprintf(out, "P6\n%d %d\n255\n", (int)info.width, (int)info.height);
        load.fileName = argv[1], load.destination = &bitmap, load.mode = 0; /* paint */
        load.callback = SaveLine, load.userData = out;
        load.paintWidth = info.width, load.paintHeight = info.height;
        status = fltLoad(&load);
        if (fclose(out) != 0 && status == SVGF_OK) status = SVGF_OPEN_FAILED;
    }
    if (status != SVGF_OK) return fprintf(stderr, "host: %s\n", fltStatusText(status)), 1;
    return printf("%s: %d by %d pixels\n", argv[2], (int)info.width, (int)info.height), 0;
}
