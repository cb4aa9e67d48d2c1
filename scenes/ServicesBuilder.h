// The services' objects in the scenes: the persistent "adsManager" object (the ads manager, the second
// network's manager and the analytics start-up), made with whichever scene comes first; the rating
// prompt over the gameplay canvas, with its five star buttons ("OnClickStarsToReview" with 1 … 5) and
// the gold stars they light (`goldStars[i]`); the native advert panel.
#pragma once

class AdmobNativeAD;
class InAppReviewSystem;
class Transform;

namespace ServicesBuilder {
// Builds the persistent services object unless an ads manager is alive already; configured from the
// advert configuration file.
void EnsureServices();
// Builds the native advert panel `adNativePanel` under `parent`, hidden until an advert fills it.
AdmobNativeAD* BuildNativeAdPanel(Transform* parent);
// Builds "canvas_review" with the prompt's behaviour on it and its hidden `reviewPanel`.
InAppReviewSystem* BuildReviewPrompt();
} // namespace ServicesBuilder
