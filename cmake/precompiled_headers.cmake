# Qt's headers are most of each Qt compile: they are precompiled once, with
# the window's library, and every other Qt target reuses that header. The
# list holds what most of them include, not all of Qt: a larger header costs
# more to build and to load than it saves.
set(VARNEL_QT_HEADERS
    <QApplication> <QCheckBox> <QColor> <QImage> <QLabel> <QLineEdit> <QPainter>
    <QPlainTextEdit> <QPushButton> <QWidget>)

function(varnel_qt_headers target)
    if(target STREQUAL ui)
        target_precompile_headers(ui PRIVATE ${VARNEL_QT_HEADERS})
    else()
        target_precompile_headers(${target} REUSE_FROM ui)
    endif()
endfunction()
