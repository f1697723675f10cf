// The look of the plot: the colours, fonts and positions that the axes and the curves share.
#pragma once

#include <array>
#include <string_view>

namespace tavrelo::look {

// Fonts as Tk reads them: family, size in points, style.
inline constexpr std::string_view axisFont = "{Times New Roman} 11";
inline constexpr std::string_view labelFont = "{Times New Roman} 12 bold";

inline constexpr std::string_view canvasBackground = "gray83";
inline constexpr std::string_view axisColour = "black";
// The curves take these colours in turn, the first part's curve the first colour.
inline constexpr std::array<std::string_view, 5> curveColours{"red", "green4", "blue", "black",
                                                              "brown"};
inline constexpr int lineWidth = 1;

// A curve's label stands at this x, in units, at the height of the curve there; where the curve
// has no usable value there, at this height.
inline constexpr double labelX = 1.7;
inline constexpr double fallbackLabelHeight = 3.0;

} // namespace tavrelo::look
