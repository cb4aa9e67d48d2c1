// The services' objects in the scenes: the rating prompt over the gameplay canvas, with its five star
// buttons ("OnClickStarsToReview" with 1 … 5) and the gold stars they light (`goldStars[i]`).
#pragma once

class InAppReviewSystem;

namespace ServicesBuilder {
// Builds "canvas_review" with the prompt's behaviour on it and its hidden `reviewPanel`.
InAppReviewSystem* BuildReviewPrompt();
} // namespace ServicesBuilder
