// The summary of a class as a bar chart for a slide: an SVG image, written by hand.
#pragma once

#include <string>
#include <vector>

#include "tasks/grading.hpp"

namespace tasks {

/// An SVG document: for each task set, a bar per task (the share of the students who solved it)
/// and a bar per student (the percentage of the score line; none where there is no score).
/// Texts are escaped for XML; the image is as tall as its bars need.
std::string GradeChart(const std::vector<GradedFile>& files);

}  // namespace tasks
