/*
 * Collects each device's status rows from the state folder and lays them out as --status prints
 * them. A device whose status cannot be read gets one row saying why, and the report is marked
 * damaged.
 */
#include "sim/status.h"

#include <algorithm>

#include "text/excerpt.h"

namespace terminal {

std::string StatusReport::Text() const {
    // The values line up past the longest label.
    size_t column = 24;
    // The column is at least 24 wide; a 22-character label widens it to 26.
    for (const auto& row : rows) column = std::max(column, row.label.size() + 4);
    std::string text = "terminal state in " + ce::text::Shown(folder) + "\n";
    for (const auto& row : rows) {
        std::string line = "  " + row.label;
        line.resize(column, ' ');
        text += line + row.value + "\n";
    }
    return text;
}

StatusReport ReadStatus(const SimConfig& config, const DeviceTable& table) {
    StatusReport report;
    StateDir state(config.StatePath());
    report.folder = state.path();
    ShowContext context{config.codePage};
    for (const auto& spec : table) {
        auto shown = spec.kind->Status(spec, state, context);
        if (auto* error = std::get_if<std::string>(&shown)) {
            report.damaged = true;
            report.rows.push_back({spec.label, "cannot be used: " + *error});
            continue;
        }
        const auto& values = std::get<std::vector<std::string>>(shown);
        // Only a device's first row carries its label, so the rows after it line up beneath. A
        // device with no values adds no row.
        for (size_t i = 0; i < values.size(); ++i) report.rows.push_back({i == 0 ? spec.label : "", values[i]});
    }
    return report;
}

}  // namespace terminal
