/*
 * Builds whole files for the exports fuzzer to start from. A drawing written out as text is used
 * both as a bare stream and as a page in a package. Images in both JPEG forms and each drawable
 * sample, in ASCII and in binary, follow as small streams of their own.
 */
#include "fuzz/seeds.h"
#include "support/every_class.h"
#include "support/jpeg.h"
#include "support/sample_documents.h"
#include "w2d/drawables/image.h"

using namespace support;

std::vector<fuzz::Seed> fuzz::seeds() {
    constexpr const char* kDrawing =
        "(PlotInfo show 0 mm 297 210 5 5 292 205 ((1 0 0)(0 1 0)(0 0 1)))(Background 3)"
        "P 1 1,1 (Layer 1 A)(URL (1 a b))(LineWeight 40)(LinePattern Dash_Dot) L 0,0 900,700 "
        "P 3 0,0 50,90 100,0 R 300,300 80 (Circle 300,300 60 100,30000)(Layer 2 B)"
        "(Ellipse 500,500 90,40 0,20000 4000) F P 3 0,0 90,0 0,90 T 4 0,0 9,0 0,9 9,9 "
        "E 700,200 60,30 (Circle 300,300 60 100,30000)"
        "(Font (Name Arial)(Height 60)(Rotation 900)(Style bold underline))(Text 20,500 Hall)";

    std::vector<Seed> all = {
        {"drawing", streamOf(kDrawing, 55)},
        {"package", packageOfPages({asText(streamOf(kDrawing))}).bytes(Packing::Stored)},
        {"everything", packageOfEverything().bytes()},
    };
    for (const bool progressive : {false, true}) {
        const WT_Image image({.format = WT_Image_Format::JPEG,
                              .columns = 32,
                              .rows = 32,
                              .max_corner = {90, 90},
                              .data = fourColorJpeg(progressive)});
        all.push_back(
            {progressive ? "progressive" : "baseline", streamOf(written(image, Form::Binary))});
    }
    for (const Form form : {Form::Ascii, Form::Binary}) {
        forEachSample(55, [&](const WT_Object& object) {
            // Samples that are not drawables get no seed of their own.
            if (object.object_type() != WT_Object::Type::Drawable) return;
            // The list's length serves as a name, unique because the list only grows: five seeds
            // come before, so the first is "5".
            all.push_back({std::to_string(all.size()), streamOf(written(object, form, 55), 55)});
        });
    }
    return all;
}
