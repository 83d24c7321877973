// "Atestado de Compromisso": the statement a patient signs when borrowing an
// equipment. The loan window fills its texts and previews it.
#pragma once

#include "ReportModel.h"

#include <QDate>
#include <QString>

class QWidget;
class TReportDocument;

class TfrmRel_AtestEmprestEquip {
public:
    TfrmRel_AtestEmprestEquip();

    TReport QuickRep1;
    QString Memo;            // the statement
    QString CidadeData;      // municipality, date in full
    QString Nome, Cidade, Endereco, Fone, Identidade, Certidao, EmprestadoPor;

    // "18 de dezembro de 2026".
    static QString DataExtenso(const QDate& data);
    // Number, registry office, book and kind, the ones given joined by " - ".
    static QString TextoCertidao(const QString& numero, const QString& cartorio, const QString& livro, int tipo);

    std::shared_ptr<TReportDocument> Gera();
    void Visualiza(QWidget* parent = nullptr);
};
