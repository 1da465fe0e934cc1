import Ozo.Core

// Holds the attendee list's place until the area has its own view.
PlaceholderView {}
