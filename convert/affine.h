// A 2D affine matrix in SVG user space (y down), for composing whole
// transform lists and nested groups, and for splitting a composed matrix into
// the kernel's group placement (one scale, one rotation, one translation).
//
//   | a c e |   x' = a x + c y + e
//   | b d f |   y' = b x + d y + f
#pragma once

#include <array>
#include <optional>

#include "svgdoc/transform_list.h"

namespace svgf {

struct Affine {
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0, e = 0.0, f = 0.0;

    static Affine Translate(double tx, double ty) { return {1.0, 0.0, 0.0, 1.0, tx, ty}; }
    static Affine Scale(double sx, double sy) { return {sx, 0.0, 0.0, sy, 0.0, 0.0}; }
    // Rotation by `degrees` (clockwise on screen, as SVG turns) about (cx, cy).
    static Affine Rotate(double degrees, double cx = 0.0, double cy = 0.0);
    static Affine SkewX(double degrees);
    static Affine SkewY(double degrees);
    // One step of a transform list.
    static Affine FromNode(const TransformNode& node);
    // The whole list, leftmost step outermost, as SVG composes it.
    static Affine FromList(const TransformList& list);

    // The matrix that applies `inner` first, then this one.
    Affine operator*(const Affine& inner) const;
    std::array<double, 2> Apply(double x, double y) const {
        return {a * x + c * y + e, b * x + d * y + f};
    }
    // The linear part alone (no translation), for directions and lengths.
    std::array<double, 2> ApplyLinear(double x, double y) const {
        return {a * x + c * y, b * x + d * y};
    }

    bool IsIdentity() const;
    double Determinant() const { return a * d - b * c; }
    // The matrix that undoes this one; empty when it is singular.
    std::optional<Affine> Inverse() const;
    // How much the matrix scales line widths: the square root of the
    // determinant's magnitude.
    double LineScale() const;
    // True when the matrix keeps axis-aligned rectangles axis-aligned with
    // their sides in order: b = c = 0.
    bool IsAxisAligned() const { return b == 0.0 && c == 0.0; }

    // The matrix split as translate(tx, ty) rotate(rotateDegrees) scale(sx, sy),
    // exactly when its columns are orthogonal (no skew). A mirrored axis comes
    // out as a negative sy. Empty when the matrix skews or is singular.
    struct Placement {
        double sx = 1.0, sy = 1.0;
        double rotateDegrees = 0.0;
        double tx = 0.0, ty = 0.0;
    };
    std::optional<Placement> Decompose() const;
};

}  // namespace svgf
