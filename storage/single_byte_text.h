// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// A layout file is single-byte text. When the player is shown a piece of one, each byte is
// one character of the Russian code page (Windows-1251), so a file from any editor reads as
// it was meant, and nothing can hide: no NUL cuts the text, no control character vanishes.
#pragma once

#include <QByteArrayView>
#include <QString>

namespace storage {

// Longest piece of a file shown whole; a longer one keeps its ends around an ellipsis.
inline constexpr qsizetype kShownPieceLength = 60;

// bytes as Windows-1251 characters, control characters (and the code page's one unassigned
// byte, and the two that show as a space or as nothing: no-break space and soft hyphen) as
// escapes: \0, \t, \n, \r, otherwise \xHH. Bytes beyond kShownPieceLength are left
// out in the middle: the first and the last kShownPieceLength / 2 around "…".
QString ShownPiece(QByteArrayView bytes);

} // namespace storage
