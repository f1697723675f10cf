// The texts the main window shows.
#pragma once

#include <array>
#include <string_view>

namespace tavrelo::texts {

inline constexpr std::string_view title = "Tavrelo";
inline constexpr std::string_view drawButton = "绘制";
inline constexpr std::string_view helpButton = "帮助";
inline constexpr std::string_view hint =
    "多个函数用分号隔开, 乘号用星号 *, 除号用斜杠 /, 可以直接在上面的输入框中选择函数, "
    "也可以手工输入任何函数, 移动右侧滑条可缩放图像, 按住图像可拖动. 更多信息请点帮助按钮.";
inline constexpr std::string_view initialFunctions =
    "各种组合; sin(x); sin(x)+x; 0.5x*x-3x+3; powb(x,3,5); -1/(x*x*x)";

// Each preset: a group name of five full-width cells (filled with U+3000), then its functions.
inline constexpr std::array<std::string_view, 10> presets = {
    "三角函数\u3000; sin(x); tg(x)",
    "三角函数２; sin(x*x); tg(x*x)",
    "一次函数\u3000; x-2; 2x;",
    "二三次函数; x*x+5x+5; x*x*x-3x*x+x",
    "倒数函数\u3000; 1/x; 1/(2x)",
    "圆\u3000\u3000\u3000\u3000; pow(10-x*x,1/2);-pow(10-x*x,1/2)",
    "椭圆\u3000\u3000\u3000; pow(10-2*x*x,1/2);-pow(10-2*x*x,1/2)",
    "幂函数\u3000\u3000; powb(x,3,5); powb(x,8,3)",
    "对数函数\u3000; logb(3,x); log10(x);",
    "各种组合\u3000; sin(x); sin(x)+x; 0.5x*x-3x+3; powb(x,3,5); -1/(x*x*x)",
};

} // namespace tavrelo::texts
