// General helpers: controls, files, processes and texts.
#pragma once

#include <QChar>
#include <QColor>
#include <QDateTime>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>

class QAbstractItemView;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPainter;
class QTableView;
class QTableWidget;
class QWidget;
class TClientDataSet;
class TListaChaves;

// Resizable array of texts (SeparaTexto, pre-selected keys).
using TArrayDinamico = QStringList;

class TFuncaoGeralUtil {
public:
    TFuncaoGeralUtil() = delete;

    // Colours of the switched-on and switched-off edits.
    static QColor CorHabilitado();      // clCream
    static QColor CorDesabilitado();    // clBtnFace

    // --- controls and windows
    // Digits only (typed and pasted); with the flag also installs FiltraDigitos as key filter.
    static void SomenteNumeros(QLineEdit* edit, bool instalaFiltro = false);
    // Key-press rule: every key other than Backspace and 0-9 becomes #0.
    static void FiltraDigitos(QChar& key);
    static void HabilitaEdit(QCheckBox* check, QWidget* edit);
    static void HabilitaCombo(QCheckBox* check, QComboBox* combo);
    static void TextoCor(QLineEdit* edit, const QString& texto, const QColor& cor);
    static void CorRotulo(const QString& flag, QLabel* rotulo, const QColor& cor);
    static void MaiusculasForm(QWidget* form);
    // Title-click sorting: the clicked column shows the field the grid is sorted by.
    static void OrdenaGrid(TClientDataSet* ds, const QString& campo, QTableView* grid, int coluna);
    static void PosicionaForm(const QString& nomeForm, int divisor, int topo);
    static bool FormAberto(const QString& nomeForm);
    static void MostraPosicaoRegistro(QWidget* botao1, QWidget* botao2, TClientDataSet* ds);
    static void MostraPosicaoRegistro(QWidget* botao1, QWidget* botao2, const TListaChaves& lista);
    // Fills the cell with the painter's brush and draws its text centred.
    static void CentralizaCelula(QTableWidget* grid, int coluna, const QRect& rect, int linha, QPainter* painter);
    static QVariant IIf(bool condicao, const QVariant& a, const QVariant& b);

    // --- texts
    static QString PreencheTexto(const QString& texto, const QString& preenche, int largura, bool esquerda);
    static QString ZerosEsquerda(const QString& numero, int largura);
    static QString CentralizaTexto(const QString& texto);
    static QString TextoQuantidade(const QString& singular, const QString& plural, int quantidade);
    static QString RemoveQuebraLinha(const QString& texto);
    static QString RemoveAcentos(const QString& texto);
    static QString AlternaValor(const QString& valor, const QString& a, const QString& b);
    static int NivelMenu(const QString& numero);
    // Text files of the national layouts are written in Windows-1252; a character
    // the code page lacks becomes "?".
    static QByteArray Windows1252(const QString& texto);
    static QString DeWindows1252(const QByteArray& bytes);

    // --- processes, files and the server
    // Starts the program (arguments as a list, never through a shell), its folder
    // as working folder, and waits until it ends. True when it could be started.
    static bool ExecutaEAguarda(const QString& programa, const QStringList& parametros = {}, int modoExibicao = 1);
    // A program is started and waited for; a document or address is handed to
    // the desktop's opener. False when it cannot be opened.
    static bool AbreEAguarda(const QString& arquivo, const QStringList& parametros = {}, int modoExibicao = -1);
    static void ListaArquivos(const QString& pasta, const QString& mascara, QStringList& lista);
    // Installation folder of the Firebird server (ends with "/"); empty when unknown.
    static QString PastaFirebird();
    static void PausaConcorrencia(int fator, const QDateTime& referencia);
    static int DobraSegundos(qint64 s);
};

// Plain routines of the unit.
bool ControleDentroDe(const QWidget* controle, const QWidget* pai);
void AtualizaGrid(QAbstractItemView* grid);
QString PreencheEsquerda(const QString& texto, QChar preenche, int largura);
QString NomeProprio(const QString& nome);
TArrayDinamico SeparaTexto(const QString& texto, QChar delimitador);
QString GeraUUID(const QString& codigo = QString());
// origem: a file, a folder or a mask (* and ? in the name); several sources in the list form.
bool CopiaArquivos(const QString& origem, const QString& destino, QString* erro = nullptr);
bool CopiaArquivos(const QStringList& origens, const QString& destino, QString* erro = nullptr);
// Raises std::runtime_error with the message for the user.
QString ArquivoMaisRecente(const QString& arquivo1, const QString& arquivo2);
qint64 TamanhoArquivo(const QString& arquivo);
QString MD5Arquivo(const QString& arquivo);
bool DescompactaArquivo(const QString& arquivo, const QString& extensao);
bool CasaExpressaoRegular(const QString& texto, const QString& expressao, bool multiLinha = false);
// Raises std::runtime_error for a version that is not a.b.c.d.
QString VersaoMenor(const QString& versao1, const QString& versao2);
