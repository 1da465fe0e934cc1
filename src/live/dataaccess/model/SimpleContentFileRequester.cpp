/*
 * Fixes the requester to the simple conversion mode, then hands a content result to the base class
 * first and to the presenter second.
 */
#include "live/dataaccess/model/SimpleContentFileRequester.h"

#include "live/dataaccess/hooks/ContentHooks.h"
#include "live/dataaccess/hooks/IPresenterContent.h"
#include "live/progress/consts/ConvertMode.h"

SimpleContentFileRequester::SimpleContentFileRequester(QObject *parent) : ContentFileRequester(parent)
{
    m_convertMode = ConvertMode::SIMPLE_MODE;
}

void SimpleContentFileRequester::checkContentResult(double result)
{
    ContentFileRequester::checkContentResult(result);
    // Without a presenter or a model the count is dropped; the cast cuts off any fraction.
    if (IPresenterContent *presenter = ContentHooks::presenter(); presenter && model())
        presenter->setNumOfSlides(model(), int(result));
}
