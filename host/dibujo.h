#pragma once
// How Qt Quick draws. Without a GPU, OpenGL is a software rasterizer that redraws the whole
// window on every frame: the attendance clock alone would redraw 520×900 pixels each second.
// Qt's own software renderer repaints only what changed, so it is chosen there. A backend
// asked for in the environment always wins.
#include <QDir>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace dibujo {

// Linux exposes every GPU as a render node; none means no hardware drawing.
inline bool hayGpu()
{
#ifdef Q_OS_LINUX
    return !QDir(QStringLiteral("/dev/dri")).entryList({QStringLiteral("renderD*")}, QDir::System).isEmpty();
#else
    return true;
#endif
}

// Before the first window is created.
inline void elegir()
{
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QSG_RHI_BACKEND"))
        return;
    if (!hayGpu())
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

} // namespace dibujo
