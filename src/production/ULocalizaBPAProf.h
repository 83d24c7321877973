// "Localizar": finds a line of the open BPA typing by professional by
// procedure, age and date, from the first line or from the one after the
// current line.
#pragma once

#include "fCustomBase.h"

#include <QPointer>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TfrmBPAporProfissional;

class TfrmLocalizaBPAProf : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmLocalizaBPAProf(QWidget* parent = nullptr);

    QLineEdit* edtPesqProc;
    QLineEdit* edtIdade;
    QLineEdit* edtData;
    QCheckBox* chkPrimeiro;
    QPushButton* btnProcurar;
    QPushButton* btnFechar;

    void FormShow(QObject* Sender) override;
    void btnProcurarClick();
    void edtPesqProcChange();
    void btnFecharClick();

private:
    QPointer<TfrmBPAporProfissional> m_janela;
};
