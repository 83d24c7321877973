// The report generator's print calls, as the windows of the other subsystems
// use them: printing the document bound to a screen's button and rebuilding
// that button's popup of documents. Until the generator is set at start the
// calls do nothing; tests put a fake that records each call in its place.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

class QAbstractButton;
class QMenu;

class IReportGenerator {
public:
    virtual ~IReportGenerator() = default;
    // Prints the document bound to the control of the screen (or the default
    // document), its named parameters taking the given values.
    virtual void Imprimir(const QString& tela, const QString& controle, const QString& documentoPadrao,
                          const QStringList& parametros, const QVariantList& valores) = 0;
    // Refills the popup of a print button with the documents of the category.
    virtual void MontaMenuModelos(const QString& categoria, const QString& tela, int indiceImagem, QMenu* popup,
                                  QAbstractButton* botao) = 0;
    // Name of the current document: the one last chosen in a popup or
    // loaded ("" when none).
    virtual QString GetNomeDocumento() = 0;
};

// The program's generator: never null (a do-nothing one until another is set).
IReportGenerator* ReportGenerator();
// Puts a generator in place (null restores the do-nothing one); returns the
// previous one, not deleted.
IReportGenerator* SetReportGenerator(IReportGenerator* gerador);
