#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace qm::skin {

/// The pictures of the main window, drawn by the program itself. The ones
/// that change at run time are also written as JPEG files into Resource/
/// (normal1..5, hot1..5, active1..5, MenuB1..4_Down/Normal) so that a firm
/// can replace them with its own.

enum class ButtonState { Normal = 1, Hot = 2, Active = 3 };

/// Size of a navigation button picture.
QSize navButtonSize();
/// The caption of navigation button 1 to 5.
QString navButtonCaption(int number);
/// Navigation button `number` (1 to 5) in `state`.
QImage navButton(int number, ButtonState state);

/// Size of a system picture (help, maximise, minimise, exit).
QSize systemButtonSize();
/// System picture `number`: 1 help, 2 maximise/restore, 3 minimise, 4 exit.
QImage systemButton(int number, bool down);

QImage logo();                          ///< top left
QImage icon(int size);                  ///< the program's emblem on a transparent square
QImage banner(const QSize &size);       ///< top middle
QImage topRight(const QSize &size);     ///< top right, under the system pictures
QImage navBackground(const QSize &size);
QImage pageBackground(const QSize &size);
QImage bottomBand(const QSize &size);
QImage rightStrip(const QSize &size);
/// The picture of a page item: a coloured tile with a symbol for `caption`.
QImage pageItem(const QString &caption);
/// The picture of the about box.
QImage aboutPicture();

/// File names under Resource/ of the run-time pictures, e.g. "hot3.jpg", "MenuB2_Down.jpg".
QString navButtonFile(int number, ButtonState state);
QString systemButtonFile(int number, bool down);

/// Writes every run-time picture as JPEG into `resourceDir`, leaving files that
/// exist (a firm's own pictures) alone unless `overwrite`. Returns the files written.
QStringList writeRuntimePictures(const QString &resourceDir, bool overwrite = false);

} // namespace qm::skin
