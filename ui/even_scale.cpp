// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "ui/even_scale.h"

#include "paint/geometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ui {

namespace {

bool IsGridLine(int pixel) {
    return pixel % paint::kPitch == 0 || pixel == paint::kBorderLine;
}

// For each device pixel along one side, the source pixel it shows.
std::vector<int> SourceOfDevicePixel(int length, qreal scale) {
    // Rounded down: the widget's edge may fall on either side of a device pixel's middle.
    const int device = int(std::floor(length * scale));
    const int lineWidth = std::max(1, int(std::floor(scale)));
    int lines = 0;
    for (int pixel = 0; pixel < length; ++pixel) {
        lines += IsGridLine(pixel) ? 1 : 0;
    }
    const int inner = length - lines;            // source pixels inside the cells
    const int innerDevice = device - lines * lineWidth; // device pixels they share
    std::vector<int> source;
    source.reserve(std::size_t(device));
    int innerIndex = 0;
    for (int pixel = 0; pixel < length; ++pixel) {
        int width = lineWidth;
        if (!IsGridLine(pixel)) {
            width = int(std::lround(double(innerIndex + 1) * innerDevice / inner) -
                        std::lround(double(innerIndex) * innerDevice / inner));
            ++innerIndex;
        }
        source.insert(source.end(), std::size_t(width), pixel);
    }
    return source;
}

} // namespace

QImage EvenlyScaled(const QImage &picture, qreal scale) {
    const QImage from = picture.convertToFormat(QImage::Format_RGB32);
    const std::vector<int> columns = SourceOfDevicePixel(from.width(), scale);
    const std::vector<int> rows = SourceOfDevicePixel(from.height(), scale);
    QImage scaled(int(columns.size()), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < scaled.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(from.constScanLine(rows[std::size_t(y)]));
        auto *out = reinterpret_cast<QRgb *>(scaled.scanLine(y));
        for (int x = 0; x < scaled.width(); ++x) {
            out[x] = in[columns[std::size_t(x)]];
        }
    }
    scaled.setDevicePixelRatio(scale);
    return scaled;
}

} // namespace ui
