// The photos of a complaint or of a water sampling place: thumbnails, the
// chosen photo in a scrolling view and its description. The caller names
// the owner's key column ("DENUNCIA_COD" or "POCO_COD"), its code and the
// kind letter ("D" or "P"), then shows the window modally.
#pragma once

#include "DataSet.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

class TfrmFotosDenuncia : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFotosDenuncia(QWidget* parent = nullptr);

    // The owner, set before showing.
    QString CampoDono;   // "DENUNCIA_COD" or "POCO_COD"
    qint64 CodigoDono = 0;
    QString Tipo;        // "D" or "P"

    TClientDataSet* cdsFotos;
    QListWidget* grdFotos;
    QScrollArea* sbxFoto;
    QLabel* imgFoto;
    QPlainTextEdit* memObsv;
    QCheckBox* chkAjustar;
    QPushButton* btnAdicionar;
    QPushButton* btnExcluir;
    QPushButton* btnFechar;

    // Largest picture file accepted, in bytes.
    static constexpr qint64 TamanhoMaximo = 1024000;

    // Reads the owner's photos and shows the window modally.
    void Exibe();
    void FormShow();
    void AbreFotos();
    void btnAdicionarClick();
    // Adds the picture file (the body of "Adicionar" once a file is chosen);
    // false when it was refused.
    bool AdicionaArquivo(const QString& arquivo);
    void btnExcluirClick();
    void FormClose();
    void SelecionaFoto(int linha);

    // Tests: runs once the window is shown, inside its modal loop; the
    // window is then closed.
    static inline std::function<void(TfrmFotosDenuncia&)> AoExibir;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mostraMiniaturas();
    void mostraFoto();
    void memObsvChange();
    QPixmap m_foto;
    QPoint m_arrasto;
    bool m_mostrando = false;
    bool m_fechado = false;
};
