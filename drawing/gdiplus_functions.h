// Names of the GDI+ flat-API functions the drawing library calls, resolved at run time (see
// gdiplus_api.h). Add a name here before wrapping it.
#pragma once

#define SB_GDIPLUS_FUNCTIONS(X) \
    /* start-up and memory */ \
    X(GdiplusStartup) X(GdipAlloc) X(GdipFree) \
    /* matrix */ \
    X(GdipCreateMatrix) X(GdipCreateMatrix2) X(GdipCreateMatrix3) X(GdipCreateMatrix3I) \
    X(GdipCloneMatrix) X(GdipDeleteMatrix) X(GdipSetMatrixElements) X(GdipMultiplyMatrix) \
    X(GdipTranslateMatrix) X(GdipScaleMatrix) X(GdipRotateMatrix) X(GdipShearMatrix) \
    X(GdipInvertMatrix) X(GdipTransformMatrixPoints) X(GdipTransformMatrixPointsI) \
    X(GdipVectorTransformMatrixPoints) X(GdipVectorTransformMatrixPointsI) \
    X(GdipGetMatrixElements) X(GdipIsMatrixInvertible) X(GdipIsMatrixIdentity) X(GdipIsMatrixEqual)
