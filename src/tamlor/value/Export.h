// What each library shows outside itself. The libraries are compiled with hidden visibility, so a
// shared build exports exactly the classes and functions marked here; a static build (the
// default) marks nothing. CMake defines <target>_EXPORTS while it compiles a shared library and
// the package defines TAMLOR_SHARED for everyone who links one.
#pragma once

#if defined(_WIN32)
#define TAMLOR_DECL_EXPORT __declspec(dllexport)
#define TAMLOR_DECL_IMPORT __declspec(dllimport)
#else
#define TAMLOR_DECL_EXPORT __attribute__((visibility("default")))
#define TAMLOR_DECL_IMPORT __attribute__((visibility("default")))
#endif

#if !defined(TAMLOR_SHARED)
#define TAMLOR_ENGINE_API
#define TAMLOR_HEADLESS_API
#define TAMLOR_SAVEDFORM_API
#define TAMLOR_QT_API
#define TAMLOR_QTVIEW_API
#define TAMLOR_QUICK_API
#else
#if defined(tamlor_engine_EXPORTS)
#define TAMLOR_ENGINE_API TAMLOR_DECL_EXPORT
#else
#define TAMLOR_ENGINE_API TAMLOR_DECL_IMPORT
#endif
#if defined(tamlor_headless_EXPORTS)
#define TAMLOR_HEADLESS_API TAMLOR_DECL_EXPORT
#else
#define TAMLOR_HEADLESS_API TAMLOR_DECL_IMPORT
#endif
#if defined(tamlor_savedform_EXPORTS)
#define TAMLOR_SAVEDFORM_API TAMLOR_DECL_EXPORT
#else
#define TAMLOR_SAVEDFORM_API TAMLOR_DECL_IMPORT
#endif
#if defined(tamlor_qt_EXPORTS)
#define TAMLOR_QT_API TAMLOR_DECL_EXPORT
#else
#define TAMLOR_QT_API TAMLOR_DECL_IMPORT
#endif
#if defined(tamlor_qtview_EXPORTS)
#define TAMLOR_QTVIEW_API TAMLOR_DECL_EXPORT
#else
#define TAMLOR_QTVIEW_API TAMLOR_DECL_IMPORT
#endif
#if defined(tamlor_quick_EXPORTS)
#define TAMLOR_QUICK_API TAMLOR_DECL_EXPORT
#else
#define TAMLOR_QUICK_API TAMLOR_DECL_IMPORT
#endif
#endif
