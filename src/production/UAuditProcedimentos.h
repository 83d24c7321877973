// The CBO and procedure pairs of the remounted BPA of a competence that the
// procedure's crossing table does not allow, with the CBO replaced in the
// remounted BPA, the BPA typed per professional and the attendance procedures.
#pragma once

#include "fCustomBase.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

class TfrmAuditProcedimentos : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmAuditProcedimentos(QWidget* parent = nullptr);

    QLineEdit* edtCompetencia;
    QTableWidget* grdPares;                // "CBO Antigo", "CBO Novo", "Procedimento", "Nome"
    QPushButton* btnConsultar;
    QPushButton* btnGravar;
    QPushButton* btnFechar;

    static QString NaoExigeCBO() { return QStringLiteral("Não exige CBO"); }

    void FormShow(QObject* Sender) override;
    void btnConsultarClick();
    void btnGravarClick();

private:
    void limpaGrade();
};
