// "Agenda": the read-only detail of one water collection booking.
#pragma once

#include "fCustomBase.h"

class QLineEdit;

class TfrmAguaVisualiza : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmAguaVisualiza(QWidget* parent = nullptr);

    // Created in the constructor and owned by the window, so they are valid for its whole life,
    // also before MostraAgenda.
    QLineEdit* edtSolicitado;
    QLineEdit* edtData;
    QLineEdit* edtHora;
    QLineEdit* edtUnidade;
    QLineEdit* edtResponsavel;
    QLineEdit* edtLocal;
    QLineEdit* edtRequisitante;

    // The texts are shown as given; a second call overwrites all seven.
    void MostraAgenda(const QString& solicitado, const QString& data, const QString& hora, const QString& unidade,
                      const QString& responsavel, const QString& local, const QString& requisitante);
};
