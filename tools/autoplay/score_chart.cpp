#include "score_chart.h"

#include <algorithm>
#include <cmath>

#include "platform/core/strfmt.h"

namespace autoplay {
namespace {

constexpr double kWidth = 960.0;
constexpr double kLeft = 120.0;   // level names
constexpr double kRight = 170.0;  // median and star shares
constexpr double kTop = 78.0;
constexpr double kRowHeight = 30.0;
constexpr double kBottom = 36.0;
constexpr size_t kMostDots = 120;  // per strip; more plays are thinned evenly, so a chart of every level stays small

// Bronze, silver and gold, for the first, second and third star.
constexpr const char* kStarColours[3] = {"#b87333", "#8c8c8c", "#d4a017"};

double NiceStep(double range) {
    const double raw = range / 8.0;
    const double magnitude = std::pow(10.0, std::floor(std::log10(std::max(raw, 1.0))));
    for (double m : {1.0, 2.0, 2.5, 5.0}) {
        if (raw <= m * magnitude) return m * magnitude;
    }
    return 10.0 * magnitude;
}

std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else out += c;
    }
    return out;
}

class Strips {
public:
    explicit Strips(const std::vector<LevelPlays>& levels) : levels_(levels) {
        double most = 1.0;
        for (const LevelPlays& l : levels) {
            most = std::max(most, static_cast<double>(l.star3));
            for (const PlayResult& p : l.plays) most = std::max(most, static_cast<double>(p.score));
        }
        step_ = NiceStep(most);
        axisMax_ = std::ceil(most * 1.05 / step_) * step_;
        height_ = kTop + kRowHeight * static_cast<double>(levels.size()) + kBottom;
    }

    std::string Svg() const {
        std::string svg = plat::Format(
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" viewBox=\"0 0 %.0f %.0f\" "
            "font-family=\"DejaVu Sans, sans-serif\" font-size=\"12\">\n"
            "<rect width=\"100%%\" height=\"100%%\" fill=\"#ffffff\"/>\n"
            "<text x=\"%.0f\" y=\"22\" font-size=\"16\" font-weight=\"bold\">Scores of the plays against the star "
            "thresholds</text>\n",
            kWidth, height_, kWidth, height_, kLeft);
        svg += Legend();
        svg += Axis();
        for (size_t i = 0; i < levels_.size(); ++i) {
            svg += Strip(levels_[i], kTop + kRowHeight * static_cast<double>(i));
        }
        svg += "</svg>\n";
        return svg;
    }

private:
    double X(double score) const { return kLeft + (kWidth - kLeft - kRight) * score / axisMax_; }

    std::string Legend() const {
        std::string svg = plat::Format(
            "<g font-size=\"11\">"
            "<circle cx=\"%.0f\" cy=\"44\" r=\"2.5\" fill=\"#3465a4\" fill-opacity=\"0.5\" stroke=\"none\"/>"
            "<text x=\"%.0f\" y=\"48\">a play</text>"
            "<rect x=\"%.0f\" y=\"38\" width=\"22\" height=\"12\" fill=\"#9ec3f0\" stroke=\"#204a87\"/>"
            "<line x1=\"%.0f\" y1=\"38\" x2=\"%.0f\" y2=\"50\" stroke=\"#000\" stroke-width=\"2\"/>"
            "<text x=\"%.0f\" y=\"48\">25th to 75th percentile, median</text>",
            kLeft + 4, kLeft + 12, kLeft + 70, kLeft + 81, kLeft + 81, kLeft + 98);
        double x = kLeft + 300;
        for (int s = 0; s < 3; ++s) {
            svg += plat::Format("<line x1=\"%.0f\" y1=\"37\" x2=\"%.0f\" y2=\"51\" stroke=\"%s\" stroke-width=\"3\"/>"
                                "<text x=\"%.0f\" y=\"48\">star %d</text>",
                                x, x, kStarColours[s], x + 6, s + 1);
            x += 62;
        }
        svg += plat::Format("<text x=\"%.0f\" y=\"48\">right: median, share of plays with 1/2/3 stars</text></g>\n",
                            x + 4);
        return svg;
    }

    std::string Axis() const {
        std::string svg;
        const double bottom = height_ - kBottom;
        for (double v = 0.0; v <= axisMax_ + 0.5; v += step_) {
            svg += plat::Format("<line x1=\"%.1f\" y1=\"%.0f\" x2=\"%.1f\" y2=\"%.0f\" stroke=\"#e0e0e0\"/>"
                                "<text x=\"%.1f\" y=\"%.0f\" text-anchor=\"middle\" fill=\"#555\">%.0f</text>\n",
                                X(v), kTop - 4, X(v), bottom, X(v), bottom + 16, v);
        }
        svg += plat::Format("<text x=\"%.1f\" y=\"%.0f\" text-anchor=\"middle\" fill=\"#555\">score</text>\n",
                            X(axisMax_ / 2), bottom + 31);
        return svg;
    }

    // Drawn over the box and the dots, so that they always show.
    std::string Thresholds(const LevelPlays& level, double top) const {
        std::string svg;
        const int thresholds[3] = {level.star1, level.star2, level.star3};
        for (int s = 0; s < 3; ++s) {
            svg += plat::Format("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"%s\" "
                                "stroke-width=\"3\"/>\n",
                                X(thresholds[s]), top + 2, X(thresholds[s]), top + kRowHeight - 2, kStarColours[s]);
        }
        return svg;
    }

    std::string Strip(const LevelPlays& level, double top) const {
        const double mid = top + kRowHeight / 2;
        std::string svg = plat::Format("<g><text x=\"%.0f\" y=\"%.1f\" text-anchor=\"end\">%s %s</text>\n",
                                       kLeft - 10, mid + 4, Escape(level.level).c_str(), PolicyName(level.policy));
        std::vector<int> scores;
        for (const PlayResult& p : level.plays) scores.push_back(p.score);
        if (scores.empty()) return svg + Thresholds(level, top) + "</g>\n";
        const double q1 = X(ScorePercentile(scores, 25)), q3 = X(ScorePercentile(scores, 75));
        const int median = ScorePercentile(scores, 50);
        svg += plat::Format("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#204a87\"/>\n",
                            X(ScorePercentile(scores, 0)), mid, X(ScorePercentile(scores, 100)), mid);
        const size_t stride = (scores.size() + kMostDots - 1) / kMostDots;
        svg += "<g fill=\"#3465a4\" fill-opacity=\"0.35\" stroke=\"none\">\n";
        for (size_t i = 0; i < scores.size(); i += stride) {
            // Spread up and down a little by the play's place, so equal scores stay visible.
            const double jitter = (static_cast<double>((i * 7919) % 11) - 5.0) * 1.6;
            svg += plat::Format("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"2\"/>\n", X(scores[i]), mid + jitter);
        }
        svg += "</g>\n";
        svg += plat::Format("<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"#9ec3f0\" "
                            "fill-opacity=\"0.35\" stroke=\"#204a87\" stroke-width=\"1.5\"/>\n",
                            q1, top + 7, std::max(q3 - q1, 1.0), kRowHeight - 14);
        svg += plat::Format("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#000\" "
                            "stroke-width=\"2\"/>\n",
                            X(median), top + 5, X(median), top + kRowHeight - 5);
        svg += Thresholds(level, top);
        svg += plat::Format("<text x=\"%.0f\" y=\"%.1f\">%d  %.0f/%.0f/%.0f%%</text></g>\n", kWidth - kRight + 12,
                            mid + 4, median, StarShare(level.plays, 1), StarShare(level.plays, 2),
                            StarShare(level.plays, 3));
        return svg;
    }

    const std::vector<LevelPlays>& levels_;
    double step_ = 1.0;
    double axisMax_ = 1.0;
    double height_ = 0.0;
};

}  // namespace

std::string ScoreChartSvg(const std::vector<LevelPlays>& levels) { return Strips(levels).Svg(); }

}  // namespace autoplay
